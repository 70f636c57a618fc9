/*
 * Drives engine::Application from command-line options to finished runs without a window. The
 * option tests look only at what parseArguments() stores or refuses. The run tests parse options,
 * set onLaunch to hand the shared Director a scene, call start(), and then let run() or repeated
 * runFrame() calls play frames on a virtual clock until the --after time is reached. Results are
 * read back from the Director's total time, the exit code, a saved picture or a list of touches.
 */
#include "engine/Application.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/MoveBy.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

namespace {

// Puts a program name in the argv[0] slot, so a test lists just the options themselves. The vector
// is taken by value, which leaves the caller's list without that extra entry.
bool parse(std::vector<const char*> args, engine::Application::Options& options, std::string& error) {
    args.insert(args.begin(), "glint");
    return engine::Application::parseArguments(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(ApplicationOptions, CommonOptionsAreReadAndTheRestKeptForTheGame) {
    engine::Application::Options options;
    std::string error;
    ASSERT_TRUE(
        parse({"--screenshot", "out.png", "--after=2.5", "--level", "7", "--size", "360x640", "--seed", "42"},
              options, error))
        << error;
    // No --headless was passed: asking for a screenshot is enough to turn it on.
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.screenshotPath, "out.png");
    // The fallback differs from the expected number, so an option that was left unset fails here
    // too. This one was written in the joined form, --after=2.5.
    EXPECT_DOUBLE_EQ(options.after.value_or(-1), 2.5);
    EXPECT_EQ(options.windowSize, engine::Size(360, 640));
    EXPECT_EQ(options.seed.value_or(0), 42u);
    // An option the engine does not know is kept along with the word after it, in the order given,
    // even though known options stand on both sides.
    EXPECT_EQ(options.extra, (std::vector<std::string>{"--level", "7"}));
}

TEST(ApplicationOptions, BadValuesAreRefusedWithTheirName) {
    // In order: no value at all, a negative time, two values that are not usable numbers, a size
    // without its second part, one that is too small, one with a fraction, a negative seed, a seed
    // beyond 32 bits (the largest is 4294967295), and an empty value after the equals sign.
    const std::vector<std::vector<const char*>> bad = {
        {"--after"},
        {"--after", "-1"},
        {"--after", "soon"},
        {"--after", "nan"},
        {"--size", "100"},
        {"--size", "10x10"},
        {"--size", "540x960.5"},
        {"--seed", "-3"},
        {"--seed", "99999999999"},
        {"--screenshot="},
    };
    for (const auto& args : bad) {
        engine::Application::Options options;
        std::string error;
        // The message has to name the option without its value: "--screenshot=" is cut to
        // "--screenshot". Without an equals sign find() gives npos and substr() keeps the whole
        // word.
        const std::string name = std::string(args[0]).substr(0, std::string(args[0]).find('='));
        EXPECT_FALSE(parse(args, options, error)) << args[0];
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

// A scene whose sprite moves 200 design units to the right in one second.
engine::Ref<engine::Scene> movingSpriteScene() {
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::createWithFile("quadrants.png");
    // Two design units make one pixel, so the sprite starts centred on pixel (220, 480), and scale
    // 2 shows one texel per pixel.
    sprite->setPosition(440, 960);
    sprite->setScale(2.0f);
    sprite->runAction(engine::MoveBy::create(1.0f, {200, 0}));
    scene->addChild(sprite);
    return scene;
}

TEST(ApplicationRun, ScreenshotIsTakenAfterTheGivenGameTime) {
    TempFolder folder;
    const std::string png = folder.file("shot.png");
    // The scene loads quadrants.png by its bare name, so the root must point at the fixtures
    // before the application launches. The file layer is shared, hence the reset once the run is
    // over.
    engine::FileUtils::shared().setResourceRoot(std::string(GLINT_TEST_DIR) + "/fixtures");
    engine::Application::Options options;
    std::string error;
    ASSERT_TRUE(parse({"--screenshot", png.c_str(), "--after", "0.5"}, options, error));
    {
        engine::Application app("test", "GlintTest");
        app.onLaunch = [] { engine::Director::shared().runWithScene(movingSpriteScene()); };
        ASSERT_TRUE(app.start(options));
        EXPECT_TRUE(app.platform()->isHeadless());
        // run() plays the whole loop and returns the exit code; 0 means the screenshot was
        // written.
        EXPECT_EQ(app.run(), 0);
        // The virtual clock: 30 frames of 1/60 s, whatever the machine's speed.
        EXPECT_NEAR(engine::Director::shared().getTotalTime(), 0.5, 1e-6);
    }
    engine::FileUtils::shared().setResourceRoot("");

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 lays the bytes out as red, green, blue, alpha on any machine, which the pixel lookup
    // below relies on. The conversion makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    auto at = [&](int x, int y) {
        // The pitch is the length of a row in bytes and may include padding, so rows are stepped
        // by it and not by width times 4.
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return engine::Color4B{p[0], p[1], p[2], p[3]};
    };
    // Halfway through the move the sprite's centre is at design x 540: pixel (270, 480), and its
    // top-left quadrant (red) 16 pixels up and left of it. Where it started is empty again.
    EXPECT_EQ(at(254, 464), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(286, 496), (engine::Color4B{255, 255, 255, 255}));
    // The start centre was pixel x 220, and 220 - 16 = 204 lay in the red quadrant then; opaque
    // black shows that the frame was cleared.
    EXPECT_EQ(at(204, 464), (engine::Color4B{0, 0, 0, 255}));
    SDL_FreeSurface(rgba);
}

TEST(ApplicationRun, LoopOwnedByThePlatformReportsAFailedScreenshot) {
    TempFolder folder;
    // The parent folder does not exist, so saving must fail. Parsing and start() still succeed,
    // and the failure shows up only in the exit code once the loop has ended.
    const std::string png = folder.file("no-such-folder/shot.png");
    engine::Application::Options options;
    std::string error;
    ASSERT_TRUE(parse({"--screenshot", png.c_str(), "--after", "0.1"}, options, error));
    engine::Application app("test", "GlintTest");
    app.onLaunch = [] { engine::Director::shared().runWithScene(engine::Scene::create()); };
    ASSERT_TRUE(app.start(options));
    EXPECT_EQ(app.exitCode(), 0);
    // What a browser does: one call per animation frame, no waiting in between.
    int frames = 0;
    while (app.runFrame()) ++frames;
    // 0.1 s is 6 steps of 1/60 s. The call that returns false and ends the loop is not counted.
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(app.exitCode(), 1);
}

TEST(ApplicationRun, EventsReachTouchesAndBackgroundStopsTheLoop) {
    engine::Application::Options options;
    std::string error;
    // One second allows far more frames than this test plays, so a false from runFrame() below
    // comes from the Quit event and not from the time limit.
    ASSERT_TRUE(parse({"--headless", "--after", "1"}, options, error));
    engine::Application app("test", "GlintTest");
    std::vector<std::string> seen;
    app.onLaunch = [&] {
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        auto listener = engine::TouchListener::create();
        listener->onBegan = [&](const engine::Touch& t) {
            seen.push_back("began " + std::to_string(int(t.location().x)) + "," +
                           std::to_string(int(t.location().y)));
            return true;
        };
        listener->onEnded = [&](const engine::Touch& t) { seen.push_back("ended"); };
        listener->onCancelled = [&](const engine::Touch& t) { seen.push_back("cancelled"); };
        layer->addTouchListener(listener);
        scene->addChild(layer);
        engine::Director::shared().runWithScene(scene);
    };
    ASSERT_TRUE(app.start(options));
    engine::Director& director = engine::Director::shared();
    // One frame is played before any event is pushed, so the touches meet a scene that is already
    // running.
    ASSERT_TRUE(app.runFrame());

    // Queues an event as the platform would; its effect is checked after the next runFrame(). The
    // position matters for touches alone, so other events leave it at zero.
    auto push = [&](engine::PlatformEvent::Type type, float x = 0, float y = 0) {
        engine::PlatformEvent event;
        event.type = type;
        event.pixel = {x, y};
        app.platform()->pushEvent(event);
    };
    // Pixel (270, 240) of a 540 x 960 surface is design (540, 1440): y flips and doubles.
    push(engine::PlatformEvent::Type::TouchBegan, 270, 240);
    push(engine::PlatformEvent::Type::TouchEnded, 270, 240);
    ASSERT_TRUE(app.runFrame());
    // Both events were queued before a single frame, and they arrive in that order with no cancel
    // between them.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 540,1440", "ended"}));

    const double before = director.getTotalTime();
    push(engine::PlatformEvent::Type::Background);
    // runFrame() still returns true in the background: the loop has to keep turning to notice the
    // Foreground event, while the Director stands still.
    ASSERT_TRUE(app.runFrame());
    ASSERT_TRUE(app.runFrame());
    EXPECT_FALSE(director.isAnimating());
    EXPECT_DOUBLE_EQ(director.getTotalTime(), before);  // no game time passes in the background

    push(engine::PlatformEvent::Type::Foreground);
    // The same frame that handles Foreground already moves game time on.
    ASSERT_TRUE(app.runFrame());
    EXPECT_TRUE(director.isAnimating());
    EXPECT_GT(director.getTotalTime(), before);

    push(engine::PlatformEvent::Type::Quit);
    // Quit is final: a further call returns false as well.
    EXPECT_FALSE(app.runFrame());
    EXPECT_FALSE(app.runFrame());
}

TEST(ApplicationRun, HeadlessRunEndsAfterItsGameTime) {
    engine::Application::Options options;
    std::string error;
    // No screenshot is asked for here; the time limit alone ends the run.
    ASSERT_TRUE(parse({"--headless", "--after", "2"}, options, error));
    engine::Application app("test", "GlintTest");
    int frames = 0;
    app.onLaunch = [] { engine::Director::shared().runWithScene(engine::Scene::create()); };
    ASSERT_TRUE(app.start(options));
    while (app.runFrame()) ++frames;
    EXPECT_EQ(frames, 120);  // the first frame has dt 0, then 120 frames of 1/60 s
    EXPECT_NEAR(engine::Director::shared().getTotalTime(), 2.0, 1e-6);
}

}  // namespace
