/*
 * Starts a run that shows review pages instead of the game. Option parsing calls takeOption(),
 * which picks the page and at once points GLINT_DATA_DIR at a temporary folder named after the
 * process id. launch() comes later, once the engine is up: it sets the search paths, loads the
 * shared data and runs the scene.
 */
#include "Gallery.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "Common/FindUtils.h"
#include "Common/ParticleUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "shell/UserData.h"
#include "ui/GalleryScene.h"

namespace {

std::filesystem::path& profileFolder() {
    static std::filesystem::path folder;
    return folder;
}

void removeProfileFolder() {
    std::error_code ignored;
    // An empty path means no folder was made. Errors are swallowed because this runs at exit,
    // where an exception would end the process abnormally.
    if (!profileFolder().empty()) std::filesystem::remove_all(profileFolder(), ignored);
}

// A fresh, empty data folder for this run only, removed when the process ends.
void useOwnProfile() {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / ("glint-gallery-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::log("GALLERY: cannot make its profile folder \"%s\": %s", folder.c_str(),
                    error.message().c_str());
        return;
    }
    profileFolder() = folder;
    ::setenv("GLINT_DATA_DIR", folder.c_str(), 1);
    // Registered after profileFolder() has built its static, so at exit the handler runs before
    // that path is destroyed.
    std::atexit(removeProfileFolder);
}

}  // namespace

namespace Gallery {

std::optional<int> takeOption(std::vector<std::string>& extra) {
    for (size_t i = 0; i < extra.size(); ++i) {
        if (extra[i] != "--gallery") continue;
        int page = 1;
        size_t used = 1;
        // A next word starting with '-' is left as another option; any other is consumed as the
        // page, even when out of range. From {"--gallery", "3", "--x"}, page is 3, used is 2 and
        // {"--x"} remains.
        if (i + 1 < extra.size() && !extra[i + 1].empty() && extra[i + 1][0] != '-') {
            page = Utils::readInt(extra[i + 1]);
            used = 2;
            if (page < 1 || page > GalleryScene::kPageCount) {
                engine::log("glint: --gallery has pages 1 to %d, not \"%s\"; showing page 1",
                            GalleryScene::kPageCount, extra[i + 1].c_str());
                page = 1;
            }
        }
        extra.erase(extra.begin() + static_cast<long>(i), extra.begin() + static_cast<long>(i + used));
        useOwnProfile();
        return page;
    }
    return std::nullopt;
}

void launch(int page) {
    engine::FileUtils::shared().setSearchPaths(Utils::isChineseSimplified()
                                                   ? std::vector<std::string>{"ipadhd_cn", "ipadhd"}
                                                   : std::vector<std::string>{"ipadhd"});
    UserData::sharedUserData()->init();
    FindUtils::initGameRes();
    ParticleUtils::initParticle();
    SoundUtils::initSound();
    engine::Director::shared().runWithScene(GalleryScene::scene(page));
}

const char* usage() {
    return "  --gallery [PAGE]    review scene of every piece, widget and dialog (pages 1-8)\n";
}

}  // namespace Gallery
