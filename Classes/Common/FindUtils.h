#pragma once

#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class MenuButton;

// Board geometry, the rule tables of the special pieces, the star thresholds, the loading of the
// atlases and the factories that turn the game's art vocabulary into ready nodes. The rest of the
// game asks here for "a gem of colour 3" or "the pause button" and never names a frame itself.
class FindUtils {
  public:
    // --- geometry -----------------------------------------------------------------------------
    // Side of one cell in design units.
    static float getCellSize() { return 115.0f; }
    // Width of the 9-column board.
    static float getBoardWidth() { return 1035.0f; }
    // Height of the 9-row board.
    static float getBoardHeight() { return 1035.0f; }
    // Centre of a cell inside the board node; row 0 is the bottom row.
    static engine::Vec2 getBlockPosition(int row, int col);
    // row * 9 + col: 0..80 on the board.
    static int getPositionHash(int row, int col);
    // Height left free below the board, where the board is placed on the screen.
    static float getBottomHeight();
    // Number of built-in levels.
    static int getTotalLevel() { return 70; }

    // --- rule tables ------------------------------------------------------------------------------
    // Kind of combination (0..7) when pieces with the magic types a and b are swapped.
    static int getMagicMatchType(int a, int b);
    // True when special a ranks above special b (row and column rank alike).
    static bool isMagicGreaterThan(int a, int b);
    // Score needed for the given number of stars: 10 per star on every level.
    static int getRatingScore(int level, int stars);

    // --- resources ----------------------------------------------------------------------------------
    // Loads every texture atlas, in the fixed order (once, at start-up).
    static void initGameRes();
    // Sets up the ad networks through the host (once, at start-up).
    static void initAd();
    // Flashes a sprite: an additive copy of its picture fades in, holds and fades out (seconds).
    static void showHighlightForSprite(engine::Sprite* sprite, float fadeIn, float hold, float fadeOut);
    // Black shadow and outline sized by the label's font size (font-file and system-font rules).
    static void addStrokeForLabel(engine::Label* label);
    // Black shadow at (offset, -offset) without blur, and a black outline of the given width.
    static void addStrokeForLabel(engine::Label* label, float shadowOffset, float outlineWidth);

    // --- sprites named from numbers --------------------------------------------------------------
    // Frame "<code>.png": gem colours, piece kinds, special overlays, goal icons.
    static engine::Ref<engine::Sprite> getGem(int code);
    // Frame "<code>_<level>.png": covers and ground tiles by strength.
    static engine::Ref<engine::Sprite> getGem(int code, int level);
    // Rating star of set n, lit or dark.
    static engine::Ref<engine::Sprite> getStar(int n, bool dark);
    // Burst "burst_<n>.png" scaled so that its width is the size's width.
    static engine::Ref<engine::Sprite> getBurst(int n, const engine::Size& size);
    // Chequered cell background: the dark square for odd n, the light one for even n.
    static engine::Ref<engine::Sprite> getGrid(int n);

    // --- fixed sprites ---------------------------------------------------------------------------------
    // Arrow that marks the cells where treasures leave the board.
    static engine::Ref<engine::Sprite> getArrowDown();
    // "Win" caption.
    static engine::Ref<engine::Sprite> getLabelWin();
    // "Bonus" caption.
    static engine::Ref<engine::Sprite> getLabelBonus();
    // Column special beam, additive.
    static engine::Ref<engine::Sprite> getMotionCol();
    // Row special beam, additive.
    static engine::Ref<engine::Sprite> getMotionRow();
    // Backing of the moves counter, scale 2.
    static engine::Ref<engine::Sprite> getBgMove();
    // Backing of the goal display, scale 2.
    static engine::Ref<engine::Sprite> getBgCollect();
    // Tick shown on a met goal.
    static engine::Ref<engine::Sprite> getCorrect();
    // Glow behind highlighted things.
    static engine::Ref<engine::Sprite> getAura();
    // Burst behind a collected item, additive, scale 2.
    static engine::Ref<engine::Sprite> getBurstItem();
    // Large dialog panel, scale 2.
    static engine::Ref<engine::Sprite> getDialogGame();
    // Banner panel, scale 2.
    static engine::Ref<engine::Sprite> getDialogBanner();
    // Options content panel, scale 2.
    static engine::Ref<engine::Sprite> getContentOptions();
    // Small dialog panel, scale 2.
    static engine::Ref<engine::Sprite> getDialogSmall();
    // Broken heart of the failed dialog, scale 2.
    static engine::Ref<engine::Sprite> getBrokenHeart();
    // Play-field background picture, scaled to the design height.
    static engine::Ref<engine::Sprite> getBg();
    // Title background picture, scaled to the design height.
    static engine::Ref<engine::Sprite> getIndex();

    // --- buttons ----------------------------------------------------------------------------------------
    // Sound switch shown while sound is on.
    static engine::Ref<MenuButton> getBtnSoundOn();
    // Sound switch shown while sound is off.
    static engine::Ref<MenuButton> getBtnSoundOff();
    // Music switch shown while music is on.
    static engine::Ref<MenuButton> getBtnMusicOn();
    // Music switch shown while music is off.
    static engine::Ref<MenuButton> getBtnMusicOff();
    // Play button of the level target dialog.
    static engine::Ref<MenuButton> getBtnPlay();
    // Large play button of the title screen.
    static engine::Ref<MenuButton> getBtnPlayLarge();
    // Continue button of the level complete dialog.
    static engine::Ref<MenuButton> getBtnNext();
    // More-games button.
    static engine::Ref<MenuButton> getBtnMoreGame();
    // Rate-us button.
    static engine::Ref<MenuButton> getBtnVote();
    // Quit-level button of the pause dialog.
    static engine::Ref<MenuButton> getBtnQuitGame();
    // Watch-a-video button of the out-of-moves banner.
    static engine::Ref<MenuButton> getBtnWatch();
    // Quit button.
    static engine::Ref<MenuButton> getBtnQuit();
    // Resume button.
    static engine::Ref<MenuButton> getBtnResume();
    // Close button.
    static engine::Ref<MenuButton> getBtnClose();
    // Retry button.
    static engine::Ref<MenuButton> getBtnRetry();
    // Options (pause) button, with its disabled picture.
    static engine::Ref<MenuButton> getBtnOptions();
    // Level button of the level list, with its locked picture.
    static engine::Ref<MenuButton> getLevelBtn();
};
