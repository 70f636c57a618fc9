#include <cstdio>
#include <string>

#include "Common/GameInfo.h"
#include "DemoScene.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    engine::Application::Options options;
    std::string error;
    if (!engine::Application::parseArguments(argc, argv, options, error)) {
        engine::log("glint: %s", error.c_str());
        std::fprintf(stderr, "usage: glint [options]\n%s", engine::Application::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("usage: glint [options]\n%s", engine::Application::usage().c_str());
        return 0;
    }
    for (const std::string& unknown : options.extra)
        engine::log("glint: option \"%s\" is not known; ignored", unknown.c_str());

    engine::Application app(GameInfo::kTitle, GameInfo::kDataFolder);
    app.onLaunch = [] {
        engine::Director::shared().setAnimationInterval(1.0 / 60.0);
        engine::Director::shared().runWithScene(DemoScene::create());
    };
    if (!app.start(options)) return 1;
    return app.run();
}
