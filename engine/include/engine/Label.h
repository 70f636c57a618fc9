#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/TextStyle.h"
#include "engine/Texture.h"

namespace engine {

// A line or block of text rendered through the Graphics service. The content size follows the
// text (outline included, shadow not) and is up to date right after every change. Anchor
// (0.5, 0.5), honoured. The node's colour and opacity tint the rendered text.
class Label : public Node {
  public:
    // TrueType text from a font file ("font/GROBOLD.ttf") at a size in design units.
    static Ref<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                    float wrapWidth = 0.0f, TextAlign align = TextAlign::Left);
    // Text in a system font by name (the platform picks a font it has).
    static Ref<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                           float wrapWidth = 0.0f, TextAlign align = TextAlign::Left);

    const std::string& string() const { return text_; }
    void setString(const std::string& text);
    const TextStyle& style() const { return style_; }
    // True for labels made from a font file, false for system-font labels.
    bool isTrueType() const { return !style_.systemFont; }
    float fontSize() const { return style_.size; }
    void setFontSize(float size);
    void setTextColor(const Color4B& color);
    void setAlignment(TextAlign align);
    // Lines wrap at this width (0 = no wrapping).
    void setWrapWidth(float width);
    // Outline around the glyphs.
    void enableOutline(const Color4B& color, float width);
    // A copy of the text in `color` drawn under it at `offset` (design units, y up), blurred by `blur`.
    void enableShadow(const Color4B& color, const Vec2& offset, float blur = 0.0f);
    void disableOutline();
    void disableShadow();
    bool hasShadow() const { return shadow_; }
    const Vec2& shadowOffset() const { return shadowOffset_; }

    void draw(Renderer& renderer) override;

  protected:
    Label(const std::string& text, const TextStyle& style);

  private:
    void render();
    // True when the shadow needs no texture of its own: it is the text's texture drawn in black.
    bool shadowIsTextInBlack() const;

    std::string text_;
    TextStyle style_;
    Ref<Texture> texture_;
    Ref<Texture> shadowTexture_;
    bool shadowFromText_ = false;  // the shadow is texture_ drawn in black
    bool shadow_ = false;
    Color4B shadowColor_ = Color4B::black();
    Vec2 shadowOffset_;
    float shadowBlur_ = 0.0f;
};

}  // namespace engine
