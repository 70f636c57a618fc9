#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Settings.h"
#include "shell/UserData.h"

// The shared player profile over a settings store in a folder of this process. Header only: the
// fixtures of other test folders include it by its relative path.
class TemporaryProfile {
  public:
    // Points the store at the folder `prefix` + process id under the temporary folder, reloads the
    // store and loads the shared profile from it; gives the folder, to be removed at the end.
    static std::filesystem::path open(const std::string& prefix) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("GLINT_DATA_DIR", folder.c_str(), 1);
        engine::Settings::shared().reload();
        UserData::sharedUserData()->init();
        return folder;
    }
};
