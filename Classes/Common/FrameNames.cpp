/*
 * Builds frame names from numbers and lists, atlas by atlas, the frames that have to exist. The
 * sprite factories and the list functions share the same name builders, so a change of a naming
 * pattern reaches both at once. required() picks the list function by the atlas path, and
 * allRequired() joins the lists in the order of atlases(). The constants below set how far the
 * lists run and have to follow the codes the game uses; the maximum strengths at the end do the
 * same for covers and ground tiles.
 */
#include "Common/FrameNames.h"

#include <map>

namespace {

constexpr int kColourCount = 6;
constexpr int kFirstKind = 1002;  // treasure
constexpr int kLastKind = 1005;   // cookie block
constexpr int kFirstSpecial = 3002;
constexpr int kLastSpecial = 3013;  // specials and combination codes; all may be goal icons
// A type listed here needs a case in maxCoverStrength, which otherwise returns 0 and leaves the
// type without frames in the list.
constexpr int kCoverTypes[] = {2002, 2003, 2004, 2005};
constexpr int kGroundTypes[] = {4002, 4003};
constexpr int kStarSets = 3;
constexpr int kCornerCount = 4;
constexpr int kDirectionLeft = 1;
constexpr int kDirectionDown = 4;
// Single sizes, not a range: a burst asked for with another number would not be in the required
// list.
constexpr int kBurstSizes[] = {2, 8};

std::vector<std::string> uiFrames() {
    std::vector<std::string> frames = {
        FrameNames::kArrowDown, FrameNames::kLabelWin, FrameNames::kLabelBonus, FrameNames::kBgMove,
        FrameNames::kBgGoal,    FrameNames::kCorrect,  FrameNames::kHeart,      FrameNames::kDot,
        FrameNames::kDotGray,   FrameNames::kDotGreen,
    };
    // Three sets, lit and dark, add 6 names to the 10 fixed ones.
    for (int set = 1; set <= kStarSets; ++set) {
        frames.push_back(FrameNames::star(set, false));
        frames.push_back(FrameNames::star(set, true));
    }
    return frames;
}

// Piece images, special overlays and every goal icon (colours, kinds, specials, ground kinds).
std::vector<std::string> jellyFrames() {
    std::vector<std::string> frames;
    for (int colour = 1; colour <= kColourCount; ++colour) frames.push_back(FrameNames::gem(colour));
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) frames.push_back(FrameNames::code(kind));
    for (int magic = kFirstSpecial; magic <= kLastSpecial; ++magic) frames.push_back(FrameNames::code(magic));
    // Goal icons carry the bare code, as in 4002.png; the tiles of the same types carry a level,
    // as in 4002_1.png, and belong to spriteFrames().
    for (int ground : kGroundTypes) frames.push_back(FrameNames::code(ground));
    return frames;
}

std::vector<std::string> spriteFrames() {
    std::vector<std::string> frames;
    for (int type : kCoverTypes) {
        // Strengths start at 1 and include the maximum: type 2005 gives 2005_1.png and 2005_2.png,
        // and a maximum of 0 gives no names.
        for (int s = 1; s <= FrameNames::maxCoverStrength(type); ++s)
            frames.push_back(FrameNames::cover(type, s));
    }
    for (int type : kGroundTypes) {
        for (int l = 1; l <= FrameNames::maxGroundLevel(type); ++l)
            frames.push_back(FrameNames::ground(type, l));
    }
    frames.push_back(FrameNames::kEffectCol);
    frames.push_back(FrameNames::kEffectRow);
    frames.push_back(FrameNames::kAura);
    return frames;
}

std::vector<std::string> borderFrames() {
    // One even and one odd number are enough to name both pictures of the chequer.
    std::vector<std::string> frames = {FrameNames::grid(0), FrameNames::grid(1)};
    for (int d = kDirectionLeft; d <= kDirectionDown; ++d) frames.push_back(FrameNames::borderLine(d));
    for (int i = 1; i <= kCornerCount; ++i) {
        frames.push_back(FrameNames::corner(true, i));
        frames.push_back(FrameNames::corner(false, i));
    }
    return frames;
}

std::vector<std::string> buttonFrames() {
    return {
        FrameNames::kBtnSoundOn,    FrameNames::kBtnSoundOff,       FrameNames::kBtnMusicOn,
        FrameNames::kBtnMusicOff,   FrameNames::kBtnPlay,           FrameNames::kBtnStart,
        FrameNames::kBtnContinue,   FrameNames::kBtnMore,           FrameNames::kBtnLike,
        FrameNames::kBtnQuitGame,   FrameNames::kBtnWatch,          FrameNames::kBtnQuit,
        FrameNames::kBtnResume,     FrameNames::kBtnClose,          FrameNames::kBtnRetry,
        FrameNames::kBtnOptions,    FrameNames::kBtnOptionsDisable, FrameNames::kLevelNormal,
        FrameNames::kLevelDisabled,
    };
}

std::vector<std::string> burstFrames() {
    std::vector<std::string> frames;
    for (int n : kBurstSizes) frames.push_back(FrameNames::burst(n));
    frames.push_back(FrameNames::kBurstGoods);
    return frames;
}

std::vector<std::string> panelFrames() {
    return {FrameNames::kPanelLargeGame, FrameNames::kPanelBanner, FrameNames::kPanelSmall,
            FrameNames::kContentOptions};
}

}  // namespace

std::string FrameNames::code(int code) {
    return std::to_string(code) + ".png";
}

std::string FrameNames::code(int code, int level) {
    return std::to_string(code) + "_" + std::to_string(level) + ".png";
}

std::string FrameNames::star(int set, bool dark) {
    return "star" + std::to_string(set) + (dark ? "_dark.png" : ".png");
}

std::string FrameNames::burst(int n) {
    return "burst_" + std::to_string(n) + ".png";
}

std::string FrameNames::grid(int n) {
    // Compares with 0 and not with 1, as the remainder of a negative odd number is -1 in C++.
    return n % 2 != 0 ? "grid_2.png" : "grid_1.png";
}

std::string FrameNames::borderLine(int direction) {
    switch (direction) {
        case 1:
            return "line_left.png";
        case 2:
            return "line_right.png";
        case 3:
            return "line_up.png";
        case 4:
            return "line_down.png";
        default:
            return {};
    }
}

std::string FrameNames::corner(bool outer, int index) {
    return std::string(outer ? "outer_corner_" : "inner_corner_") + std::to_string(index) + ".png";
}

const std::vector<std::string>& FrameNames::atlases() {
    // Built at the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<std::string> list = {kAtlasUi,     kAtlasJelly, kAtlasSprite, kAtlasBorder,
                                                  kAtlasButton, kAtlasBurst, kAtlasPanel};
    return list;
}

std::vector<std::string> FrameNames::required(const std::string& atlas) {
    // Maps the path of an atlas to the function that lists its frames; just the list asked for is
    // built, anew on each call. An atlas added to atlases() needs an entry here too, or
    // allRequired() would pass over its frames without notice.
    static const std::map<std::string, std::vector<std::string> (*)()> byAtlas = {
        {kAtlasUi, uiFrames},         {kAtlasJelly, jellyFrames},   {kAtlasSprite, spriteFrames},
        {kAtlasBorder, borderFrames}, {kAtlasButton, buttonFrames}, {kAtlasBurst, burstFrames},
        {kAtlasPanel, panelFrames},
    };
    auto it = byAtlas.find(atlas);
    return it == byAtlas.end() ? std::vector<std::string>{} : it->second();
}

std::vector<std::string> FrameNames::allRequired() {
    std::vector<std::string> all;
    for (const auto& atlas : atlases()) {
        auto frames = required(atlas);
        // Names are joined without removing duplicates; the seven lists give 16 + 24 + 20 + 14 +
        // 19 + 3 + 4 = 100 names.
        all.insert(all.end(), frames.begin(), frames.end());
    }
    return all;
}

// spriteFrames() counts up to this value, so raising it makes more pictures required: 4 for type
// 2002 would call for 2002_4.png as well.
int FrameNames::maxCoverStrength(int type) {
    switch (type) {
        case 2002:
            return 3;  // egg shell
        case 2003:
            return 3;  // iron lock
        case 2004:
            return 5;  // wooden box
        case 2005:
            return 2;  // cookie layers
        default:
            return 0;
    }
}

int FrameNames::maxGroundLevel(int type) {
    switch (type) {
        case 4002:
            return 3;  // ground ice
        case 4003:
            return 1;  // ground bubble
        default:
            return 0;
    }
}
