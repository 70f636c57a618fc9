/*
 * Draws text as a textured quad. Changing the text, font size, colour, alignment, wrap width or
 * outline calls render, which gets a new texture from the drawing service, decides how the shadow
 * is made and takes the content size from the texture. draw then only places the finished
 * textures, shadow first.
 */
#include "engine/Label.h"

#include "engine/Graphics.h"
#include "engine/Renderer.h"

#include <cmath>

namespace engine {

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                float wrapWidth, TextAlign align) {
    TextStyle style;
    style.font = fontFile;
    style.size = size;
    style.wrapWidth = wrapWidth;
    style.align = align;
    Ref<Label> label(new Label(text, style));
    label->autorelease();
    return label;
}

Ref<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                       float wrapWidth, TextAlign align) {
    TextStyle style;
    style.font = fontName;
    // This flag is the one difference from the style built in createWithTTF.
    style.systemFont = true;
    style.size = size;
    style.wrapWidth = wrapWidth;
    style.align = align;
    Ref<Label> label(new Label(text, style));
    label->autorelease();
    return label;
}

Label::Label(const std::string& text, const TextStyle& style) : text_(text), style_(style) {
    setAnchorPoint({0.5f, 0.5f});
    // Rendering at once gives the label its content size before anyone lays it out.
    render();
}

void Label::setString(const std::string& text) {
    // Equal text keeps the present texture; the other setters render again even for an unchanged
    // value.
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setFontSize(float size) {
    style_.size = size;
    render();
}

void Label::setTextColor(const Color4B& color) {
    style_.color = color;
    render();
}

void Label::setAlignment(TextAlign align) {
    style_.align = align;
    render();
}

void Label::setWrapWidth(float width) {
    style_.wrapWidth = width;
    render();
}

void Label::enableOutline(const Color4B& color, float width) {
    style_.outlineColor = color;
    style_.outlineWidth = width;
    render();
}

void Label::disableOutline() {
    // Only the width is reset, so the outline colour stays in the style.
    style_.outlineWidth = 0.0f;
    render();
}

void Label::enableShadow(const Color4B& color, const Vec2& offset, float blur) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blur;
    render();
}

void Label::disableShadow() {
    shadow_ = false;
    shadowFromText_ = false;
    shadowTexture_ = nullptr;
}

void Label::render() {
    markChanged();
    Graphics& graphics = Graphics::shared();
    // Empty text never reaches the service. A service that returns null ends the same way: no
    // texture, an empty content size and nothing drawn.
    texture_ = text_.empty() ? nullptr : graphics.renderText(text_, style_);
    shadowTexture_ = nullptr;
    // Decided before any second rendering: when it holds, draw reuses the text's own texture for
    // the shadow and one texture is saved.
    shadowFromText_ = shadow_ && shadowIsTextInBlack();
    if (shadow_ && !text_.empty() && !shadowFromText_) {
        // The shadow is the same text, glyphs and outline in the shadow colour.
        TextStyle shade = style_;
        shade.color = shadowColor_;
        shade.outlineColor = shadowColor_;
        shade.blur = shadowBlur_;
        shadowTexture_ = graphics.renderText(text_, shade);
    }
    setContentSize(texture_
                       ? Size{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}
                       : Size{});
}

bool Label::shadowIsTextInBlack() const {
    // Glyph coverage, and so the alpha, does not depend on the colour: a black shadow of the text's
    // own alpha, both unblurred, is the text's texture with its colours multiplied to black.
    const bool outlined = std::lround(style_.outlineWidth) > 0;
    // A reused texture carries the text's alpha, so the alphas must match: opaque text with an
    // opaque black shadow qualifies, but a shadow alpha of 128 needs its own texture. The
    // outline's alpha matters only if its width rounds to at least 1, so a width of 0.4 is
    // ignored.
    return Graphics::shared().tintsExactly() && shadowColor_.r == 0 && shadowColor_.g == 0 &&
           shadowColor_.b == 0 && shadowBlur_ <= 0.0f && style_.blur <= 0.0f &&
           shadowColor_.a == style_.color.a && (!outlined || shadowColor_.a == style_.outlineColor.a);
}

void Label::draw(Renderer& renderer) {
    if (!texture_ || drawOpacity() == 0) return;
    const AffineTransform& m = drawTransform();
    // Places a texture at one unit per pixel with its low corner at the given point in label
    // space. The v coordinate is 1 at the low edge and 0 at the high edge.
    auto quadAt = [&](const Texture& texture, const Vec2& at, const Color4B& color) {
        const float w = static_cast<float>(texture.width());
        const float h = static_cast<float>(texture.height());
        const Vertex quad[4] = {
            {m.apply(Vec2{at.x, at.y}), {0, 1}, color},
            {m.apply(Vec2{at.x + w, at.y}), {1, 1}, color},
            {m.apply(Vec2{at.x, at.y + h}), {0, 0}, color},
            {m.apply(Vec2{at.x + w, at.y + h}), {1, 0}, color},
        };
        renderer.drawQuad(quad, &texture, BlendMode::Normal);
    };
    if (shadowTexture_) {
        // The shadow's colour is already in its texture, so white leaves it as it is and only the
        // node's opacity is applied.
        quadAt(*shadowTexture_, shadowOffset_, Color4B(255, 255, 255, drawOpacity()));
    } else if (shadowFromText_) {
        quadAt(*texture_, shadowOffset_, Color4B(0, 0, 0, drawOpacity()));
    }
    // The text goes last to cover its shadow. Both use the same draw opacity and so fade together.
    quadAt(*texture_, Vec2{}, Color4B(drawColor(), drawOpacity()));
}

}  // namespace engine
