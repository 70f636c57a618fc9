#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PropertyList.h"

namespace engine {

// One frame entry of an atlas property list, in any of the schemes the loader knows:
//   - our own: x, y, w, h, offsetX, offsetY, sourceW, sourceH (numbers);
//   - the texture-packer tools' "frame" scheme: frame "{{x,y},{w,h}}", offset "{x,y}", rotated,
//     sourceColorRect "{{x,y},{w,h}}", sourceSize "{w,h}";
//   - their "textureRect" scheme: textureRect, spriteOffset, spriteSourceSize, textureRotated,
//     aliases (more names for the same frame).
// Sizes are the picture's own (upright) sizes, also for rotated frames.
struct AtlasFrame {
    Rect rect;  // top-left corner in the texture, trimmed picture size
    Vec2 offset;
    Size originalSize;
    bool rotated = false;
    std::vector<std::string> aliases;

    // Reads an entry; nullopt with `problem` set (a short phrase) when it is not a usable frame.
    // Checks what the entry alone can tell: sizes, finite numbers, the picture inside its source.
    static std::optional<AtlasFrame> read(const PlistValue& entry, std::string& problem);
    // Reads "{a,b}" (two numbers) or "{{a,b},{c,d}}" (four); false when the text is not that.
    static bool parseBraces(const std::string& text, int count, float out[]);
};

}  // namespace engine
