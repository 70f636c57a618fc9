/*
 * Builds a strip across the display width with a centred caption, as a drawn placeholder for a
 * banner ad.
 */
#include "shell/host/DemoAdBanner.h"

#include "Common/Utils.h"
#include "engine/Label.h"

namespace {
// An alpha of 230 out of 255 lets a little of the screen show through.
const engine::Color4B kStripColour(24, 24, 32, 230);
const engine::Color4B kTextColour(200, 200, 210, 255);
constexpr float kTextSize = 40.0f;
}  // namespace

engine::Ref<DemoAdBanner> DemoAdBanner::create() {
    engine::Ref<DemoAdBanner> banner(new DemoAdBanner());
    banner->autorelease();
    return banner;
}

DemoAdBanner::DemoAdBanner()
    : engine::LayerColor(kStripColour, engine::Size{Utils::getDisplayWidth(), kHeight}) {
    setPosition({0.0f, 0.0f});
    auto text = engine::Label::createWithTTF("Ad banner (demo)", Utils::getFont(), kTextSize, 0.0f,
                                             engine::TextAlign::Center);
    text->setTextColor(kTextColour);
    // Anchored at its middle, so the position below, 75 units up, centres the text.
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition({Utils::getDisplayWidth() / 2, kHeight / 2});
    addChild(text, 1);
}
