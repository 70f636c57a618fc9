#pragma once

#include <string>
#include <vector>

namespace engine {

// Where a desktop build looks for its resource folder when nothing names one (GLINT_RESOURCES,
// FileUtils::setResourceRoot), in order:
//   1. "Resources" beside the executable (a game unpacked into one folder);
//   2. the source tree's folder, for executables run from the build folder they were built in;
//   3. the installed folder relative to the executable, "<exe>/../share/<name>/Resources" (an
//      install moved to another prefix keeps working);
//   4. the folder the build was configured to install to;
//   5. "<dir>/<name>/Resources" for each of $XDG_DATA_HOME (else ~/.local/share) and
//      $XDG_DATA_DIRS (else /usr/local/share:/usr/share).
// <name> is the project's share folder name. The source tree never serves an installed game.
class ResourceRoots {
  public:
    // Every candidate, in order (some may not exist).
    static std::vector<std::string> candidates(const std::string& executableFolder);
    // The first candidate that is a folder, or empty when none is.
    static std::string find(const std::string& executableFolder);
};

}  // namespace engine
