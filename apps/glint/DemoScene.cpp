/*
 * Builds a demo scene with a title, a row of moving gems, a clipped window with a sliding band, a
 * particle fountain and a button. create makes the scene and calls build, which loads the shared
 * resources first and then adds each part, placed by fractions of the visible area. The looping
 * actions run without further code here. Only a tap changes state: onTap counts it, rewrites the
 * counter label and restarts the fountain through the members that addTitle and addFountain set.
 */
#include "DemoScene.h"

#include <string>

#include "engine/Audio.h"
#include "engine/ClippingNode.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseAction.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

const char* const kAtlas = "demo/demo_atlas.plist";
const char* const kParticles = "demo/sparkle.plist";
const char* const kClick = "demo/click.wav";
const char* const kButton = "demo/button.png";
const char* const kButtonPressed = "demo/button_pressed.png";
const char* const kFont = "Sans";
const char* const kGems[] = {"gem_red.png", "gem_blue.png", "gem_green.png", "gem_yellow.png"};
// Must equal the number of names in kGems, since the loops index that array by it.
const int kGemCount = 4;

const engine::Color4B kBackground{24, 28, 52, 255};
const engine::Color4B kWindowBack{44, 52, 92, 255};
const engine::Color4B kTitleOutline{120, 40, 160, 255};
const float kTitleSize = 96.0f;
const float kTitleOutlineWidth = 6.0f;
const float kCounterSize = 48.0f;
const float kGemSpacing = 180.0f;
const float kCell = 110.0f;  // one stencil square of the clipped window
const int kWindowColumns = 5;
const int kWindowRows = 3;
const float kBandSpacing = 300.0f;
// The 4 stands for kGemCount: 4 * 300 = 1200. Another number of gems needs the same change here,
// or the band would jump to a different gem at the end of a round.
const float kScrollDistance = 4 * kBandSpacing;  // one round of the four gems, so the loop is seamless
const float kScrollSeconds = 4.0f;
const float kPulseSeconds = 0.6f;
const float kPulseScale = 1.08f;

// A square of the clipped window's stencil: the squares make a checker pattern with the corners
// filled, so the clipping shows as more than a plain rectangle.
bool windowCellOpen(int row, int col) {
    // Rows 0 and 2 are open at columns 0, 2 and 4, and row 1 is open all along, so 11 of the 15
    // squares show the band.
    return (row + col) % 2 == 0 || row == 1;
}

}  // namespace

engine::Ref<DemoScene> DemoScene::create() {
    // The Ref holds the scene before build starts adding children to it.
    engine::Ref<DemoScene> scene(new DemoScene());
    scene->build();
    return scene;
}

void DemoScene::build() {
    // Must come before addGemRow and addClippedWindow, which create their sprites by frame name
    // from this atlas.
    engine::SpriteFrameCache::shared().addFramesFromFile(kAtlas);
    engine::Audio::shared().preloadEffect(kClick);

    const engine::Director& director = engine::Director::shared();
    const engine::Size visible = director.visibleSize();
    // The visible area need not start at 0,0, so each part adds this origin to its position.
    const engine::Vec2 origin = director.visibleOrigin();

    auto background = engine::LayerColor::create(kBackground, visible.width, visible.height);
    background->setPosition(origin);
    // Order -1 puts the background behind the parts added with the default order; the fountain
    // uses 1 and the menu 2 to come in front of them.
    addChild(background, -1);

    addTitle(visible, origin);
    addGemRow(visible, origin);
    addClippedWindow(visible, origin);
    addFountain(visible, origin);
    addButton(visible, origin);
}

void DemoScene::addTitle(const engine::Size& visible, const engine::Vec2& origin) {
    auto title = engine::Label::createWithSystemFont("Glint Cascade", kFont, kTitleSize);
    title->enableOutline(kTitleOutline, kTitleOutlineWidth);
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.88f);
    addChild(title);

    auto counter = engine::Label::createWithSystemFont("Press the button", kFont, kCounterSize);
    counter->enableShadow(engine::Color4B{0, 0, 0, 160}, engine::Vec2{3, -3}, 2.0f);
    counter->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.30f);
    addChild(counter);
    // Kept so that onTap can change the text later.
    counter_ = counter;
}

void DemoScene::addGemRow(const engine::Size& visible, const engine::Vec2& origin) {
    const float y = origin.y + visible.height * 0.74f;
    // Centres the row: three gaps of 180 are 540 wide, so the first gem is 270 left of the middle
    // and the others follow at -90, 90 and 270.
    const float left = origin.x + visible.width / 2 - kGemSpacing * (kGemCount - 1) / 2;
    for (int i = 0; i < kGemCount; ++i) {
        auto gem = engine::Sprite::createWithFrameName(kGems[i]);
        gem->setPosition(left + i * kGemSpacing, y);
        gem->setScale(1.3f);
        // Each gem bobs and turns, a little out of step with its neighbours.
        const float lift = (i % 2 == 0) ? 40.0f : -40.0f;
        // The second move undoes the first, so a round of 1.6 seconds ends where it began and the
        // gem doesn't drift however long it repeats.
        gem->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseAction::create(engine::EaseKind::SineInOut, engine::MoveBy::create(0.8f, {0, lift})),
            engine::EaseAction::create(engine::EaseKind::SineInOut,
                                       engine::MoveBy::create(0.8f, {0, -lift})))));
        // Runs beside the bobbing as an action of its own. Turns take 3, 4, 5 and 6 seconds, with
        // odd gems turning the other way; a full 360 degrees lets each round join the next without
        // a jump.
        gem->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(3.0f + i, i % 2 ? -360.0f : 360.0f)));
        addChild(gem);
    }
}

void DemoScene::addClippedWindow(const engine::Size& visible, const engine::Vec2& origin) {
    const float width = kCell * kWindowColumns;
    const float height = kCell * kWindowRows;
    // The window is 5 * 110 = 550 wide and 3 * 110 = 330 high. Half of the width left over on each
    // side centres it.
    const engine::Vec2 corner{origin.x + (visible.width - width) / 2, origin.y + visible.height * 0.47f};

    // 20 larger than the window and moved back by 10, which leaves a border of 10 on each side. It
    // is added before the clipping node, so the gems are drawn over it.
    auto frame = engine::LayerColor::create(kWindowBack, width + 20, height + 20);
    frame->setPosition(corner.x - 10, corner.y - 10);
    addChild(frame);

    auto stencil = engine::Node::create();
    for (int row = 0; row < kWindowRows; ++row) {
        for (int col = 0; col < kWindowColumns; ++col) {
            if (!windowCellOpen(row, col)) continue;
            auto square = engine::LayerColor::create(engine::Color4B::white(), kCell, kCell);
            // Measured from the window's corner, as the clipping node that uses the stencil is
            // placed there.
            square->setPosition(col * kCell, row * kCell);
            stencil->addChild(square);
        }
    }
    auto clip = engine::ClippingNode::create(stencil);
    clip->setPosition(corner);
    addChild(clip);

    // A band of gems slides through the window for ever; only the open squares show it.
    auto band = engine::Node::create();
    const int count = 10;
    for (int i = 0; i < count; ++i) {
        auto gem = engine::Sprite::createWithFrameName(kGems[i % kGemCount]);
        // The ten gems start at x from -1200 to 1500, so there is a supply to the left of the
        // window to slide in. After a shift of 1200, gem 0 stands at x = 0, where gem 4 with the
        // same frame stood at the start.
        gem->setPosition(i * kBandSpacing - kScrollDistance, height / 2);
        gem->setScale(3.0f);  // taller than the window, so the stencil's checker pattern shows
        band->addChild(gem);
    }
    // The move of zero seconds takes the band back by the whole distance at once; without it the
    // gems would slide out of the window for good.
    band->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kScrollSeconds, {kScrollDistance, 0}),
                                 engine::MoveBy::create(0.0f, {-kScrollDistance, 0}))));
    clip->addChild(band);
}

void DemoScene::addFountain(const engine::Size& visible, const engine::Vec2& origin) {
    auto fountain = engine::ParticleSystem::create(kParticles);
    fountain->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.36f);
    addChild(fountain, 1);
    // Kept so that onTap can restart the particles.
    fountain_ = fountain;
}

void DemoScene::addButton(const engine::Size& visible, const engine::Vec2& origin) {
    // The callback holds a plain this, so the button must not be tapped after the scene is gone.
    auto button =
        engine::MenuItemImage::create(kButton, kButtonPressed, "", [this](engine::MenuItem*) { onTap(); });
    // Grows to 1.08 and returns to exactly 1.0, so each round of 1.2 seconds starts from the same
    // size.
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseAction::create(engine::EaseKind::SineInOut,
                                   engine::ScaleTo::create(kPulseSeconds, kPulseScale)),
        engine::EaseAction::create(engine::EaseKind::SineInOut,
                                   engine::ScaleTo::create(kPulseSeconds, 1.0f)))));
    auto caption = engine::Label::createWithSystemFont("Tap me", kFont, 44.0f);
    caption->enableOutline(engine::Color4B{120, 50, 0, 255}, 3.0f);
    // A child of the button, so it is placed in the button's own coordinates: half its content
    // size is the middle, and the caption pulses along with it.
    caption->setPosition(button->contentSize().width / 2, button->contentSize().height / 2);
    button->addChild(caption);

    auto menu = engine::Menu::create(button);
    menu->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.16f);
    addChild(menu, 2);
}

void DemoScene::onTap() {
    // Uses the count before this tap is added: the first tap passes 1.0, the eighth 1.35, and the
    // ninth starts again at 1.0.
    engine::Audio::shared().playEffect(kClick, false, 1.0f + 0.05f * (taps_ % 8));
    ++taps_;
    // counter_ and fountain_ may yield null, so each is tested before use; the tap is counted
    // either way.
    if (engine::Label* counter = counter_.get()) {
        counter->setString("Pressed " + std::to_string(taps_) + (taps_ == 1 ? " time" : " times"));
    }
    if (engine::ParticleSystem* fountain = fountain_.get()) fountain->resetSystem();
}
