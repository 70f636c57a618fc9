#include <cstdio>
#include <string>

#include "Common/GameInfo.h"
#include "DemoScene.h"
#include "Gallery.h"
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
        std::printf("usage: glint [options]\n%s%s", engine::Application::usage().c_str(), Gallery::usage());
        return 0;
    }
    const std::optional<int> galleryPage = Gallery::takeOption(options.extra);
    for (const std::string& unknown : options.extra)
        engine::log("glint: option \"%s\" is not known; ignored", unknown.c_str());

    engine::Application app(GameInfo::kTitle, GameInfo::kDataFolder);
    app.clearColor = engine::Color4B{24, 28, 52, 255};  // the demo's background, also beyond its layout
    app.onLaunch = [galleryPage] {
        engine::Director::shared().setAnimationInterval(1.0 / 60.0);
        if (galleryPage) return Gallery::launch(*galleryPage);
        engine::Director::shared().runWithScene(DemoScene::create());
    };
    if (!app.start(options)) return 1;
    return app.run();
}
