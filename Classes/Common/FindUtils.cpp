/*
 * Computes where the board and its cells sit, passes rule questions on to CombinationTable, and
 * builds the game's sprites and buttons. The factories take a name from FrameNames and go through
 * the small helpers in the unnamed namespace, which add a scale or blend mode where one is wanted.
 * initGameRes registers the atlas frames, so it has to run before sprites are made by frame name;
 * the two background pictures are read from their own files instead. No state is kept here: the
 * flash of showHighlightForSprite lives on as a tagged child of the sprite.
 */
#include "Common/FindUtils.h"

#include <algorithm>

#include "Common/FrameNames.h"
#include "Common/Utils.h"
#include "board/core/CombinationTable.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "select/MenuButton.h"
#include "shell/CommonAd.h"

namespace {

// Has to agree with the board width over the cell size, 1035 / 115 = 9.
const int kBoardCells = 9;
const float kCellCentre = 57.0f;  // centre of a cell inside its 115-unit square, as the art is cut

// Space kept free around the board on phones (status bar, goal bar, moves bar, lower margin).
const float kTopBarHeight = 67.2f;
const float kGoalBarHeight = 254.0f;
const float kBottomMargin = 200.0f;
const float kMaxExtraGap = 100.0f;
const float kBottomPadding = 33.6f;

// Identifies the flash among a sprite's children: another child with tag 1 would be taken for it
// and faded.
const int kHighlightTag = 1;
const int kHighlightZ = 1;
const float kPanelScale = 2.0f;
const float kPictureHeight = 1920.0f;  // background pictures fill the design height

engine::Ref<engine::Sprite> frameSprite(const std::string& frame) {
    return engine::Sprite::createWithFrameName(frame);
}

engine::Ref<engine::Sprite> scaledFrameSprite(const std::string& frame, float scale) {
    engine::Ref<engine::Sprite> sprite = frameSprite(frame);
    sprite->setScale(scale);
    return sprite;
}

engine::Ref<engine::Sprite> blendedFrameSprite(const std::string& frame, engine::BlendMode blend) {
    engine::Ref<engine::Sprite> sprite = frameSprite(frame);
    sprite->setBlendMode(blend);
    return sprite;
}

// A whole picture file scaled uniformly to the design height, or to the display height on screens
// taller than the design (a tall phone would otherwise show bars above and below it); unscaled when
// it did not load.
engine::Ref<engine::Sprite> fullHeightPicture(const std::string& file) {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithFile(file);
    const float height = sprite->contentSize().height;
    // Taking the larger height gives a 960-high picture the factor 2 on an 1800-high display and
    // 2.5 on a 2400-high one.
    const float target = std::max(kPictureHeight, Utils::getDisplayHeight());
    if (height > 0) sprite->setCoversView(target / height);
    return sprite;
}

// One frame for the normal and the pressed picture.
engine::Ref<MenuButton> button(const std::string& frame) {
    return MenuButton::create(frameSprite(frame), frameSprite(frame), nullptr);
}

engine::Ref<MenuButton> button(const std::string& normal, const std::string& pressed,
                               const std::string& disabled) {
    return MenuButton::create(frameSprite(normal), frameSprite(pressed), frameSprite(disabled));
}

}  // namespace

// The side margin is what the columns leave of the board width, halved; with 9 * 115 = 1035 it is
// 0, so column 0 is centred at x = 57 and column 8 at 8 * 115 + 57 = 977. Rows get no such margin.
engine::Vec2 FindUtils::getBlockPosition(int row, int col) {
    const float cell = getCellSize();
    return {col * cell + kCellCentre + (getBoardWidth() - kBoardCells * cell) / 2, row * cell + kCellCentre};
}

// Row 2, column 3 gives 2 * 9 + 3 = 21. The number is unique just while col stays in 0..8: row 0
// with column 9 would give 9, the same as row 1 with column 0.
int FindUtils::getPositionHash(int row, int col) {
    return row * kBoardCells + col;
}

float FindUtils::getBottomHeight() {
    const float height = Utils::getDisplayHeight();
    // Tablets leave the bars and margins out and centre the board vertically.
    if (Utils::isIPad()) return (height - getBoardHeight()) / 2;
    const float free = height - getBoardHeight() - kTopBarHeight - kGoalBarHeight - kBottomMargin;
    // Half of the spare height goes below the board, 100 at most, on top of the margin deducted
    // above. A height of 1920 leaves 363.8, whose half of 181.9 is cut to 100, giving 100 + 200 +
    // 33.6 = 333.6; a height of 1600 leaves 43.8 and gives 21.9 + 200 + 33.6 = 255.5.
    return std::min(free / 2, kMaxExtraGap) + kBottomMargin + kBottomPadding;
}

int FindUtils::getMagicMatchType(int a, int b) {
    return CombinationTable::matchOf(a, b);
}

bool FindUtils::isMagicGreaterThan(int a, int b) {
    return CombinationTable::isGreater(a, b);
}

int FindUtils::getRatingScore(int level, int stars) {
    return stars * 10;
}

// Follows the order of FrameNames::atlases(), so an atlas added there is loaded without a change
// here.
void FindUtils::initGameRes() {
    for (const std::string& atlas : FrameNames::atlases())
        engine::SpriteFrameCache::shared().addFramesFromFile(atlas);
}

void FindUtils::initAd() {
    CommonAd::initAd();
}

// Does nothing for a null sprite. The first flash adds the copy as a child; later calls find it by
// its tag and restart it, so repeated flashes do not pile up copies. After the fade-out the copy
// stays attached at opacity 0.
void FindUtils::showHighlightForSprite(engine::Sprite* sprite, float fadeIn, float hold, float fadeOut) {
    if (!sprite) return;
    engine::Ref<engine::Node> flash(sprite->childByTag(kHighlightTag));
    if (!flash) {
        // The copy is a child, so it takes the sprite's scale, rotation and anchor through the parent
        // and lies exactly over the sprite; giving it those values again would apply them twice.
        engine::Ref<engine::Sprite> copy =
            engine::Sprite::createWithFrame(engine::Ref<engine::SpriteFrame>(sprite->spriteFrame()));
        copy->setAnchorPoint(sprite->anchorPoint());
        // A child is placed in the sprite's own space, so its anchor goes on the sprite's anchor
        // point there; with the same anchor and picture the two coincide.
        copy->setPosition(sprite->anchorPointInPoints());
        copy->setBlendMode(engine::BlendMode::AddAlpha);
        sprite->addChild(copy, kHighlightZ, kHighlightTag);
        flash = copy;
    }
    // An earlier flash may still be running, and its sequence would go on changing the opacity
    // alongside the new one.
    flash->stopAllActions();
    flash->setOpacity(0);
    flash->runAction(engine::Sequence::create(engine::FadeIn::create(fadeIn), engine::DelayTime::create(hold),
                                              engine::FadeOut::create(fadeOut)));
}

void FindUtils::addStrokeForLabel(engine::Label* label) {
    if (!label) return;
    const float size = label->fontSize();
    if (label->isTrueType()) {
        // Whole-number division keeps the shadow on full units: size 48 gives an offset of 2 and
        // an outline of 2.4, size 36 gives 1 and 1.8, and below 20 the offset is 0.
        const int offset = std::min(static_cast<int>(size) / 20, 2);
        addStrokeForLabel(label, static_cast<float>(offset), size / 20);
    } else {
        // Other labels get a thicker outline, and just the shadow is limited: size 36 gives
        // min(4.5, 2) = 2 for the shadow and 4.5 for the outline, size 12 gives 1.5 for both.
        addStrokeForLabel(label, std::min(size / 8, 2.0f), size / 8);
    }
}

void FindUtils::addStrokeForLabel(engine::Label* label, float shadowOffset, float outlineWidth) {
    if (!label) return;
    label->enableShadow(engine::Color4B::black(), {shadowOffset, -shadowOffset}, 0.0f);
    label->enableOutline(engine::Color4B::black(), outlineWidth);
}

engine::Ref<engine::Sprite> FindUtils::getGem(int code) {
    return frameSprite(FrameNames::code(code));
}

engine::Ref<engine::Sprite> FindUtils::getGem(int code, int level) {
    return frameSprite(FrameNames::code(code, level));
}

engine::Ref<engine::Sprite> FindUtils::getStar(int n, bool dark) {
    return frameSprite(FrameNames::star(n, dark));
}

// One factor serves both directions, so the height of the size is not used: a 200-wide frame for a
// width of 300 gets 1.5.
engine::Ref<engine::Sprite> FindUtils::getBurst(int n, const engine::Size& size) {
    engine::Ref<engine::Sprite> sprite = frameSprite(FrameNames::burst(n));
    const float width = sprite->contentSize().width;
    // A frame of zero width keeps its scale, which avoids a division by zero.
    if (width > 0) sprite->setScale(size.width / width);
    return sprite;
}

engine::Ref<engine::Sprite> FindUtils::getGrid(int n) {
    return frameSprite(FrameNames::grid(n));
}

engine::Ref<engine::Sprite> FindUtils::getArrowDown() {
    return frameSprite(FrameNames::kArrowDown);
}
engine::Ref<engine::Sprite> FindUtils::getLabelWin() {
    return frameSprite(FrameNames::kLabelWin);
}
engine::Ref<engine::Sprite> FindUtils::getLabelBonus() {
    return frameSprite(FrameNames::kLabelBonus);
}
engine::Ref<engine::Sprite> FindUtils::getMotionCol() {
    return blendedFrameSprite(FrameNames::kEffectCol, engine::BlendMode::Additive);
}
engine::Ref<engine::Sprite> FindUtils::getMotionRow() {
    return blendedFrameSprite(FrameNames::kEffectRow, engine::BlendMode::Additive);
}
engine::Ref<engine::Sprite> FindUtils::getBgMove() {
    return scaledFrameSprite(FrameNames::kBgMove, kPanelScale);
}
engine::Ref<engine::Sprite> FindUtils::getBgCollect() {
    return scaledFrameSprite(FrameNames::kBgGoal, kPanelScale);
}
engine::Ref<engine::Sprite> FindUtils::getCorrect() {
    return frameSprite(FrameNames::kCorrect);
}
engine::Ref<engine::Sprite> FindUtils::getAura() {
    return frameSprite(FrameNames::kAura);
}
engine::Ref<engine::Sprite> FindUtils::getBurstItem() {
    engine::Ref<engine::Sprite> sprite =
        blendedFrameSprite(FrameNames::kBurstGoods, engine::BlendMode::AddAlpha);
    sprite->setScale(kPanelScale);
    return sprite;
}
engine::Ref<engine::Sprite> FindUtils::getDialogGame() {
    return scaledFrameSprite(FrameNames::kPanelLargeGame, kPanelScale);
}
engine::Ref<engine::Sprite> FindUtils::getDialogBanner() {
    return scaledFrameSprite(FrameNames::kPanelBanner, kPanelScale);
}
engine::Ref<engine::Sprite> FindUtils::getContentOptions() {
    return scaledFrameSprite(FrameNames::kContentOptions, kPanelScale);
}
engine::Ref<engine::Sprite> FindUtils::getDialogSmall() {
    return scaledFrameSprite(FrameNames::kPanelSmall, kPanelScale);
}
engine::Ref<engine::Sprite> FindUtils::getBrokenHeart() {
    return scaledFrameSprite(FrameNames::kHeart, kPanelScale);
}
engine::Ref<engine::Sprite> FindUtils::getBg() {
    return fullHeightPicture(FrameNames::kPictureBg);
}
engine::Ref<engine::Sprite> FindUtils::getIndex() {
    // The title picture's words and gems must stay whole: it keeps the design height on every
    // screen, and the title puts the shared background behind it for taller or wider windows.
    engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithFile(FrameNames::kPictureIndex);
    const float height = sprite->contentSize().height;
    // A plain scale, where the shared background goes through setCoversView and follows the
    // display height.
    if (height > 0) sprite->setScale(kPictureHeight / height);
    return sprite;
}

engine::Ref<MenuButton> FindUtils::getBtnSoundOn() {
    return button(FrameNames::kBtnSoundOn);
}
engine::Ref<MenuButton> FindUtils::getBtnSoundOff() {
    return button(FrameNames::kBtnSoundOff);
}
engine::Ref<MenuButton> FindUtils::getBtnMusicOn() {
    return button(FrameNames::kBtnMusicOn);
}
engine::Ref<MenuButton> FindUtils::getBtnMusicOff() {
    return button(FrameNames::kBtnMusicOff);
}
engine::Ref<MenuButton> FindUtils::getBtnPlay() {
    return button(FrameNames::kBtnPlay);
}
engine::Ref<MenuButton> FindUtils::getBtnPlayLarge() {
    return button(FrameNames::kBtnStart);
}
engine::Ref<MenuButton> FindUtils::getBtnNext() {
    return button(FrameNames::kBtnContinue);
}
engine::Ref<MenuButton> FindUtils::getBtnMoreGame() {
    return button(FrameNames::kBtnMore);
}
engine::Ref<MenuButton> FindUtils::getBtnVote() {
    return button(FrameNames::kBtnLike);
}
engine::Ref<MenuButton> FindUtils::getBtnQuitGame() {
    return button(FrameNames::kBtnQuitGame);
}
engine::Ref<MenuButton> FindUtils::getBtnWatch() {
    return button(FrameNames::kBtnWatch);
}
engine::Ref<MenuButton> FindUtils::getBtnQuit() {
    return button(FrameNames::kBtnQuit);
}
engine::Ref<MenuButton> FindUtils::getBtnResume() {
    return button(FrameNames::kBtnResume);
}
engine::Ref<MenuButton> FindUtils::getBtnClose() {
    return button(FrameNames::kBtnClose);
}
engine::Ref<MenuButton> FindUtils::getBtnRetry() {
    return button(FrameNames::kBtnRetry);
}
engine::Ref<MenuButton> FindUtils::getBtnOptions() {
    return button(FrameNames::kBtnOptions, FrameNames::kBtnOptions, FrameNames::kBtnOptionsDisable);
}
engine::Ref<MenuButton> FindUtils::getLevelBtn() {
    return button(FrameNames::kLevelNormal, FrameNames::kLevelNormal, FrameNames::kLevelDisabled);
}
