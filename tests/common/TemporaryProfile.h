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
    // Points the store at a new folder `prefix` + process id + a unique ending under the temporary
    // folder, reloads the store and loads the shared profile from it; gives the folder, to be
    // removed at the end.
    // Pitfall: the ending must be unique, not the process id alone. Process ids come round again,
    // and a folder a killed or crashed test left behind would hand its progress to a later test.
    static std::filesystem::path open(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-XXXXXX"))
                .string();
        const char* made = ::mkdtemp(pattern.data());
        const std::filesystem::path folder =
            made ? std::filesystem::path(made) : std::filesystem::path(pattern);
        if (!made) std::filesystem::create_directories(folder);
        ::setenv("GLINT_DATA_DIR", folder.c_str(), 1);
        engine::Settings::shared().reload();
        UserData::sharedUserData()->init();
        return folder;
    }
};
