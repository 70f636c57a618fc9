#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/GameInfo.h"
#include "Common/Utils.h"
#include "Gallery.h"
#include "editor/ContactSheet.h"
#include "editor/EditorLaunch.h"
#include "editor/EditorSession.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "level/BuiltinLevels.h"
#include "shell/AppDelegate.h"
#include "shell/ExtraOptions.h"
#include "shell/ScriptedInput.h"
#include "shell/host/HostSetup.h"
#include "tools/MapLevels.h"
#include "tools/ScenarioRunner.h"

namespace {

const int kExitBadArguments = 2;

const char* gameUsage() {
    return "  --level N           start straight in the play field of level N\n"
           "  --line-file FILE    start straight in the play field of the level line in FILE\n"
           "  --maps FILE         with --level N: play level N of the level map FILE (levels.txt form)\n"
           "  --editor [N]        start in the level editor on built-in level N (or with --line-file FILE,\n"
           "                      --maps FILE --level N; an empty level without either)\n"
           "  --contact-sheet     every built-in level's start board in one picture (with --maps FILE:\n"
           "                      every level of the map); use with --screenshot FILE --size 2160x3840\n"
           "  GLINT_DATA_DIR=DIR  (environment) keep the profile in DIR instead of the player's own\n";
}

// Takes "--level N" (or "--level=N") out of the unknown options.
std::optional<int> takeLevelOption(std::vector<std::string>& extra) {
    std::optional<int> level;
    ExtraOptions::takeValued(extra, {"--level"}, [&](const std::string&, const std::string& value) {
        const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        if (digits && value.size() < 6) {
            level = Utils::readInt(value);
        } else {
            engine::log("glint: --level wants a level number, not \"%s\"; starting at the title",
                        value.c_str());
        }
    });
    return level;
}

// Takes "--line-file FILE" and "--maps FILE" out of the unknown options and reads the level line
// they name (with --maps, the level `level` of the map, or its only level). A file that does not
// read is logged and the game starts at the title.
std::optional<std::string> takeLineOptions(std::vector<std::string>& extra, std::optional<int>& level) {
    std::string lineFile;
    std::string mapFile;
    ExtraOptions::takeValued(extra, {"--line-file"},
                             [&](const std::string&, const std::string& value) { lineFile = value; });
    ExtraOptions::takeValued(extra, {"--maps"},
                             [&](const std::string&, const std::string& value) { mapFile = value; });
    if (lineFile.empty() && mapFile.empty()) return std::nullopt;
    std::string line;
    std::string error;
    const bool read = !lineFile.empty()
                          ? ScenarioRunner::readLineFile(lineFile, line, error)
                          : ScenarioRunner::readMapLine(mapFile, level.value_or(0), line, error);
    level.reset();
    if (!read) {
        engine::log("glint: %s; starting at the title", error.c_str());
        return std::nullopt;
    }
    return line;
}

void printUsage(std::FILE* out) {
    std::fprintf(out, "usage: glint [options]\n%s%s%s%s%s", engine::Application::usage().c_str(), gameUsage(),
                 HostSetup::usage(), ScriptedInput::usage(), Gallery::usage());
}

// Bad arguments: one line naming what is wrong, the usage, exit status 2; the game does not start.
int refuse(const std::string& what) {
    std::fprintf(stderr, "glint: %s\n", what.c_str());
    printUsage(stderr);
    return kExitBadArguments;
}

// Takes "--editor" (and a level number right after it) out of the unknown options.
bool takeEditorOption(std::vector<std::string>& extra, std::optional<int>& level) {
    const auto at = std::find(extra.begin(), extra.end(), "--editor");
    if (at == extra.end()) return false;
    auto next = extra.erase(at);
    if (next != extra.end() && !next->empty() && next->size() < 7 &&
        next->find_first_not_of("0123456789") == std::string::npos) {
        level = Utils::readInt(*next);
        extra.erase(next);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Application::Options options;
    std::string error;
    if (!engine::Application::parseArguments(argc, argv, options, error)) return refuse(error);
    if (options.help) {
        printUsage(stdout);
        return 0;
    }
    if (options.version) {
        std::printf("glint (%s) %s\n", GameInfo::kTitle, GameInfo::version());
        return 0;
    }
    const std::optional<int> galleryPage = Gallery::takeOption(options.extra);
    std::optional<int> editorLevel;
    const bool editor = takeEditorOption(options.extra, editorLevel);
    const auto sheetOption = std::find(options.extra.begin(), options.extra.end(), "--contact-sheet");
    const bool contactSheet = sheetOption != options.extra.end();
    if (contactSheet) options.extra.erase(sheetOption);
    std::vector<std::string> sheetLines;
    if (contactSheet) {
        const auto maps = std::find(options.extra.begin(), options.extra.end(), "--maps");
        std::string error;
        if (maps != options.extra.end() && maps + 1 != options.extra.end()) {
            if (!MapLevels::read(*(maps + 1), {}, sheetLines, error)) return refuse(error);
            options.extra.erase(maps, maps + 2);
        } else {
            for (const newLevelInfo& info : BuiltinLevels::table()) sheetLines.push_back(info.text);
        }
    }
    std::optional<int> startLevel = takeLevelOption(options.extra);
    const std::optional<std::string> startLine = takeLineOptions(options.extra, startLevel);
    HostSetup host;
    host.takeOptions(options.extra);
    ScriptedInput script;
    script.takeOptions(options.extra);
    if (!options.extra.empty()) {
        const std::string& unknown = options.extra.front();
        return refuse(unknown.rfind('-', 0) == 0 ? "unknown option \"" + unknown + "\""
                                                 : "unexpected argument \"" + unknown + "\"");
    }

    // The game outlives the loop that reports to it.
    std::optional<AppDelegate> game;
    engine::Application app(GameInfo::kTitle, GameInfo::kDataFolder);
    app.onLaunch = [&] {
        if (galleryPage) {
            Gallery::launch(*galleryPage);
        } else {
            // The host first: the start-up sequence asks it the language.
            host.install(app.platform() && app.platform()->isHeadless());
            AppDelegate::LaunchOptions launch;
            launch.seed = app.seed();
            launch.startLevel = startLevel;
            launch.startLine = startLine;
            std::shared_ptr<EditorSession> session;
            if (contactSheet) {
                launch.startScene = [&sheetLines] {
                    engine::Director::shared().runWithScene(ContactSheet::scene(sheetLines));
                };
            } else if (editor) {
                session = EditorLaunch::open(startLevel ? startLevel : editorLevel, startLine);
                session->waitForEstimates = app.platform() && app.platform()->isHeadless();
                launch.startScene = [session] { EditorLaunch::run(session); };
            }
            game.emplace(launch);
            game->attachTo(app);
            // After the game's own routing, which the editor's wraps.
            if (session) EditorLaunch::attachTo(app, session);
            game->applicationDidFinishLaunching();
#ifndef __EMSCRIPTEN__
            // The window's icon, from the resources the start-up has just found (a page has none:
            // the browser build leaves the icon out of its data).
            if (std::optional<std::vector<unsigned char>> icon =
                    engine::FileUtils::shared().readBytes("icon.png"))
                app.platform()->setWindowIcon(*icon);
#endif
        }
        script.start();
    };
    if (!app.start(options)) return 1;
    // The profile is written through at every change, so closing the window loses nothing.
    return app.run();
}
