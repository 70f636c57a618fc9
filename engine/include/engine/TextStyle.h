#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

// Horizontal alignment of the lines of a text.
enum class TextAlign { Left, Center, Right };

// Everything that decides how a text is rendered into a texture.
struct TextStyle {
    // A TrueType file name resolved through FileUtils ("font/GROBOLD.ttf"), or, when
    // `systemFont` is set, a system font name that the platform maps to a font it has.
    std::string font;
    bool systemFont = false;
    float size = 24.0f;                // font size in design units
    Color4B color = Color4B::white();  // text colour
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0.0f;  // lines wrap at this width; 0 = no wrapping
    Color4B outlineColor = Color4B::black();
    float outlineWidth = 0.0f;  // 0 = no outline
    float blur = 0.0f;          // blur radius (drop shadows); 0 = sharp

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
