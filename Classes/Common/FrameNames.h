#pragma once

#include <string>
#include <vector>

// The one list of sprite-frame names the game asks for, grouped by the atlas that holds them.
// The sprite factories build their names here and the asset check walks `allRequired()`, so a frame
// the game can ask for can never be missing from the shipped atlases without a failing test.
class FrameNames {
  public:
    // Atlas property lists, in the order they are loaded at start-up.
    static constexpr const char* kAtlasUi = "texture/ui.plist";
    static constexpr const char* kAtlasJelly = "texture/jelly.plist";
    static constexpr const char* kAtlasSprite = "texture/sprite.plist";
    static constexpr const char* kAtlasBorder = "texture/border.plist";
    static constexpr const char* kAtlasButton = "texture/button.plist";
    static constexpr const char* kAtlasBurst = "texture/burst.plist";
    static constexpr const char* kAtlasPanel = "texture/panel.plist";

    // Fixed frames of the play field and the dialogs.
    static constexpr const char* kArrowDown = "down_arrow.png";
    static constexpr const char* kLabelWin = "label_win.png";
    static constexpr const char* kLabelBonus = "label_bonus.png";
    static constexpr const char* kEffectCol = "effect_col.png";
    static constexpr const char* kEffectRow = "effect_row.png";
    static constexpr const char* kBgMove = "bg_move.png";
    static constexpr const char* kBgGoal = "bg_goal.png";
    static constexpr const char* kCorrect = "correct.png";
    static constexpr const char* kAura = "aura.png";
    static constexpr const char* kBurstGoods = "burst_goods.png";
    static constexpr const char* kPanelLargeGame = "panel_large_game.png";
    static constexpr const char* kPanelBanner = "panel_banner.png";
    static constexpr const char* kContentOptions = "content_options.png";
    static constexpr const char* kPanelSmall = "panel_small.png";
    static constexpr const char* kHeart = "heart.png";
    static constexpr const char* kDot = "dot.png";
    static constexpr const char* kDotGray = "dot_gray.png";
    static constexpr const char* kDotGreen = "dot_green.png";

    // Button frames.
    static constexpr const char* kBtnSoundOn = "btn_sound_on.png";
    static constexpr const char* kBtnSoundOff = "btn_sound_off.png";
    static constexpr const char* kBtnMusicOn = "btn_music_on.png";
    static constexpr const char* kBtnMusicOff = "btn_music_off.png";
    static constexpr const char* kBtnPlay = "btn_play.png";
    static constexpr const char* kBtnStart = "btn_start.png";
    static constexpr const char* kBtnContinue = "btn_continue.png";
    static constexpr const char* kBtnMore = "btn_more.png";
    static constexpr const char* kBtnLike = "btn_like.png";
    static constexpr const char* kBtnQuitGame = "btn_quit_game.png";
    static constexpr const char* kBtnWatch = "btn_watch.png";
    static constexpr const char* kBtnQuit = "btn_quit.png";
    static constexpr const char* kBtnResume = "btn_resume.png";
    static constexpr const char* kBtnClose = "btn_close.png";
    static constexpr const char* kBtnRetry = "btn_retry.png";
    static constexpr const char* kBtnOptions = "btn_options.png";
    static constexpr const char* kBtnOptionsDisable = "btn_options_disable.png";
    static constexpr const char* kLevelNormal = "level_normal.png";
    static constexpr const char* kLevelDisabled = "level_disabled.png";

    // Picture files loaded whole (not atlas frames).
    static constexpr const char* kPictureBg = "bg.jpg";
    static constexpr const char* kPictureIndex = "index.png";
    static constexpr const char* kPictureTail1 = "motion/tail1.png";
    static constexpr const char* kPictureTail2 = "motion/tail2.png";

    // Any numbered frame: the code in decimal and ".png" (gem colours, kinds, specials, goal icons).
    static std::string code(int code);
    // A numbered frame with a strength: code, "_", level, ".png" (covers and ground tiles).
    static std::string code(int code, int level);
    // Gem of colour 1..6.
    static std::string gem(int colour) { return code(colour); }
    // Cover image of a cover type 2002..2005 at a strength.
    static std::string cover(int type, int strength) { return code(type, strength); }
    // Ground tile image of a ground type 4002/4003 at a strength.
    static std::string ground(int type, int level) { return code(type, level); }
    // Rating star of set 1..3, lit or dark ("star2_dark.png").
    static std::string star(int set, bool dark);
    // Rotating burst "burst_N.png".
    static std::string burst(int n);
    // Chequered cell background: "grid_2.png" for odd n, "grid_1.png" for even n.
    static std::string grid(int n);
    // Border line on one side of a cell frame: 1 left, 2 right, 3 up, 4 down; empty for others.
    static std::string borderLine(int direction);
    // Corner piece: "outer_corner_N.png" or "inner_corner_N.png", index 1..4.
    static std::string corner(bool outer, int index);

    // Every atlas, in load order.
    static const std::vector<std::string>& atlases();
    // Every frame the game can ask for that the given atlas must hold; empty for an unknown atlas.
    static std::vector<std::string> required(const std::string& atlas);
    // Every required frame of every atlas, atlas by atlas in load order.
    static std::vector<std::string> allRequired();

    // Strength ranges of the covers and ground tiles drawn on the board.
    static int maxCoverStrength(int type);
    static int maxGroundLevel(int type);
};
