/*
 * Turns triangles in design coordinates into pixel vertices and gathers them into batches for
 * SDL_RenderGeometry. Each draw first meets the mask, which takes it as mask area, clips it or
 * lets it through. When drawing at once, flush sends the pending batch and empties the buffers.
 * When redrawing changes only, flush just records where a batch ends, and finishFrame compares the
 * frame's triangles with those before and draws the areas that differ. Positions are converted as
 * they arrive, so setView has to come before the draws it is meant for.
 */
#include "SdlRenderer.h"

#include <cmath>

#include "SdlTexture.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Checks whether the renderer can blend with `mode` by trying it on a small texture.
bool supportsBlend(SDL_Renderer* renderer, SDL_BlendMode mode) {
    // SDL refuses an unsupported mode when it is set on a texture, so one pixel is enough to find
    // out. A probe that cannot be made counts as no support, which leads the caller to its
    // fallback.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    const bool ok = SDL_SetTextureBlendMode(probe, mode) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

// Clamps before rounding, because a value past the range would not fit the byte: 254.6 gives 255,
// and 300 gives 255 as well.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v)));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo about{};
    software_ = SDL_GetRendererInfo(renderer_, &about) == 0 && (about.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Adds the source colour without scaling it by its alpha and leaves the target's alpha alone.
    // A source of 100 at alpha 128 over 50 gives 150 here, but about 100 with SDL_BLENDMODE_ADD.
    const SDL_BlendMode oneOne =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    if (supportsBlend(renderer_, oneOne)) {
        additive_ = oneOne;
    } else {
        additive_ = SDL_BLENDMODE_ADD;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        log("RENDER: the \"%s\" renderer has no (one, one) blending; additive draws use (source alpha, one)",
            info.name ? info.name : "?");
    }
}

// Vertices gathered earlier already hold pixels, so a new view moves only the draws that follow.
void SdlRenderer::setView(float scale, const Vec2& visibleOrigin, const Size& pixelSize) {
    flush();
    scale_ = scale;
    origin_ = visibleOrigin;
    pixelHeight_ = pixelSize.height;
}

void SdlRenderer::setRedrawsChangesOnly(bool changesOnly) {
    // Runs while the old mode is still set, so pending triangles end the way they were gathered.
    flush();
    changesOnly_ = changesOnly;
    damage_.forget();
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    batchStart_ = 0;
    geometryCalls_ = 0;
    clearColor_ = clearColor;
    if (changesOnly_) return;  // the background is cleared where the frame is drawn
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

// Design y grows upwards and pixel y downwards, hence the subtraction from the height. With scale
// 2, origin (10, 20) and height 600, the point (60, 120) lands on pixel (100, 400).
SDL_FPoint SdlRenderer::toPixels(const Vec2& design) const {
    return {(design.x - origin_.x) * scale_, pixelHeight_ - (design.y - origin_.y) * scale_};
}

SDL_BlendMode SdlRenderer::sdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return additive_;
        case BlendMode::AddAlpha:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

void SdlRenderer::flush() {
    if (changesOnly_) {
        // The vertices stay, since the indices of all recorded batches point into one shared list.
        // With batchStart_ at 6 and 15 indices, the batch covers 9 indices from 6 on; an empty
        // batch is not recorded.
        if (indices_.size() > batchStart_)
            batches_.push_back(
                Batch{batchTexture_, batchLook_, batchBlend_, batchStart_, indices_.size() - batchStart_});
        batchStart_ = indices_.size();
        return;
    }
    if (indices_.empty()) return;
    // SDL_RenderGeometry takes the blend mode from the texture, or from the renderer when there is
    // none.
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++geometryCalls_;
    vertices_.clear();
    indices_.clear();
}

// Gives each corner a vertex of its own, so triangles added this way share none and need no
// unshareTurnedTriangles.
void SdlRenderer::append(const SDL_Vertex& vertex) {
    indices_.push_back(static_cast<int>(vertices_.size()));
    vertices_.push_back(vertex);
}

void SdlRenderer::drawTriangles(const Vertex* vertices, size_t vertexCount, const unsigned short* indices,
                                size_t indexCount, const Texture* texture, BlendMode blend) {
    // Only whole triangles count: 8 indices give 6 corners. Without indices the vertices are read
    // in order, three to a triangle.
    const size_t corners = indices ? indexCount - indexCount % 3 : vertexCount - vertexCount % 3;
    if (corners == 0 || !vertices) return;

    if (mask_.isCollecting()) {
        // Mask draws only add their covered area; nothing is shown.
        for (size_t i = 0; i < corners; i += 3) {
            const size_t i0 = indices ? indices[i] : i;
            const size_t i1 = indices ? indices[i + 1] : i + 1;
            const size_t i2 = indices ? indices[i + 2] : i + 2;
            // A bad index costs only its own triangle here and when clipping; the unclipped path
            // below drops the whole draw.
            if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
            const SDL_FPoint a = toPixels(vertices[i0].position);
            const SDL_FPoint b = toPixels(vertices[i1].position);
            const SDL_FPoint c = toPixels(vertices[i2].position);
            mask_.addTriangle({a.x, a.y}, {b.x, b.y}, {c.x, c.y});
        }
        return;
    }

    // Textures from another back end (headless measuring) carry no pixels: draw them untextured.
    const SdlTexture* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
    SDL_Texture* handle = sdlTexture ? sdlTexture->handle() : nullptr;
    const uint64_t look = sdlTexture ? sdlTexture->look() : 0;
    const SDL_BlendMode mode = sdlBlend(blend);
    // The flush must come before the new values are stored, because it ends the old batch with the
    // batch fields. The look is compared too, as the same SDL texture may change its sampling
    // within a frame and each recorded batch carries one look.
    if (handle != batchTexture_ || mode != batchBlend_ || look != batchLook_) {
        flush();
        batchTexture_ = handle;
        batchBlend_ = mode;
        batchLook_ = look;
    }

    if (!mask_.isClipping()) {
        // The draw's indices count from its own first vertex, so they are shifted by what is
        // already gathered: with 40 vertices present, index 2 becomes 42.
        const int base = static_cast<int>(vertices_.size());
        for (size_t i = 0; i < vertexCount; ++i) {
            const Vertex& v = vertices[i];
            vertices_.push_back(SDL_Vertex{toPixels(v.position),
                                           SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                           SDL_FPoint{v.texCoord.x, v.texCoord.y}});
        }
        for (size_t i = 0; i < corners; ++i) {
            const size_t index = indices ? indices[i] : i;
            if (index >= vertexCount) {
                // A bad index would read outside the corner list: drop the whole draw.
                vertices_.resize(base);
                // Exactly i indices of this draw were added so far, so removing them restores the
                // list as it was before the draw.
                indices_.resize(indices_.size() - i);
                log("RENDER: triangle index %zu out of %zu corners; draw skipped", index, vertexCount);
                return;
            }
            indices_.push_back(base + static_cast<int>(index));
        }
        // The draw's indices are the last `corners` entries, so earlier triangles are not checked
        // again.
        if (software_) unshareTurnedTriangles(indices_.size() - corners);
        return;
    }

    for (size_t i = 0; i < corners; i += 3) {
        ClipVertex tri[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const size_t index = indices ? indices[i + k] : i + k;
            if (index >= vertexCount) {
                valid = false;
                break;
            }
            const Vertex& v = vertices[index];
            const SDL_FPoint p = toPixels(v.position);
            // Colours travel as floats next to the texture point, so corners made by clipping can
            // have values in between; toByte brings them back.
            tri[k] = ClipVertex{p.x,
                                p.y,
                                v.texCoord.x,
                                v.texCoord.y,
                                float(v.color.r),
                                float(v.color.g),
                                float(v.color.b),
                                float(v.color.a)};
        }
        if (!valid) continue;
        clipped_.clear();
        mask_.clipTriangle(tri[0], tri[1], tri[2], clipped_);
        // Each clipped corner becomes one index, so the clipper's output has to come in threes.
        for (const ClipVertex& c : clipped_) {
            append(SDL_Vertex{SDL_FPoint{c.x, c.y},
                              SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)},
                              SDL_FPoint{c.u, c.v}});
        }
    }
}

bool SdlRenderer::finishFrame() {
    flush();
    if (!changesOnly_) return true;
    frame_.clear();
    for (const Batch& batch : batches_) {
        for (size_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
            DrawnTriangle triangle;
            triangle.textureLook = batch.textureLook;
            triangle.blend = static_cast<int>(batch.blend);
            // Corners are copied by value, so the comparison depends on what is drawn and not on
            // index numbers. The look stands for the texture because SDL may reuse a freed
            // texture's address.
            for (int k = 0; k < 3; ++k) triangle.corners[k] = vertices_[indices_[i + k]];
            frame_.push_back(triangle);
        }
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect picture{0, 0, w, h};
    redrawn_ = damage_.update(frame_, picture);
    // A single area as large as the output needs neither clip nor culling. An empty list draws
    // nothing and makes the method return false.
    if (redrawn_.size() == 1 && SDL_RectEquals(&redrawn_[0], &picture)) {
        drawGathered(nullptr);
    } else {
        for (const SDL_Rect& area : redrawn_) drawGathered(&area);
    }
    // The lists are emptied only now, since drawGathered reads them again for each area.
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    batchStart_ = 0;
    return !redrawn_.empty();
}

void SdlRenderer::drawGathered(const SDL_Rect* area) {
    // Without blending the fill replaces the old pixels, alpha included; a translucent clear
    // colour would otherwise let the old frame show through.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    if (area) {
        SDL_RenderSetClipRect(renderer_, area);
        SDL_RenderFillRect(renderer_, nullptr);  // a clear would ignore the clip
    } else {
        SDL_RenderClear(renderer_);
    }
    const int vertexCount = static_cast<int>(vertices_.size());
    for (const Batch& batch : batches_) {
        const int* indices = indices_.data() + batch.firstIndex;
        size_t count = batch.indexCount;
        // Triangles wholly outside the area are left out (they would draw nothing in it); not on
        // the software renderer, which draws some pairs of triangles as one picture copy.
        if (area && !software_) {
            // Only indices are filtered; they keep their order and still point into the full
            // vertex list.
            culled_.clear();
            for (size_t i = 0; i + 2 < count; i += 3) {
                DrawnTriangle triangle;
                for (int k = 0; k < 3; ++k) triangle.corners[k] = vertices_[indices[i + k]];
                const SDL_Rect reach = FrameDamage::reach(triangle, *area);
                if (reach.w > 0 && reach.h > 0) culled_.insert(culled_.end(), indices + i, indices + i + 3);
            }
            indices = culled_.data();
            count = culled_.size();
        }
        if (count == 0) continue;
        if (batch.texture) {
            SDL_SetTextureBlendMode(batch.texture, batch.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, batch.blend);
        }
        SDL_RenderGeometry(renderer_, batch.texture, vertices_.data(), vertexCount, indices,
                           static_cast<int>(count));
        // Counts per area, so 4 batches over 3 areas add up to 12 calls.
        ++geometryCalls_;
    }
    // A clip left set would cut off later drawing on this renderer.
    if (area) SDL_RenderSetClipRect(renderer_, nullptr);
}

// SDL's software renderer draws two triangles that share an edge and cover an upright rectangle as
// one picture copy, taken from the texture between the texture points of the top-left and
// bottom-right corners alone. That is right only when the texture runs the same way as the screen;
// a texture turned a quarter (a rotated atlas frame) would be drawn mirrored on its diagonal. Such
// triangles get corners of their own, so SDL draws them as triangles.
void SdlRenderer::unshareTurnedTriangles(size_t firstIndex) {
    for (size_t i = firstIndex; i + 2 < indices_.size(); i += 3) {
        bool turned = false;
        for (int k = 0; k < 3 && !turned; ++k) {
            const SDL_Vertex& a = vertices_[indices_[i + k]];
            const SDL_Vertex& b = vertices_[indices_[i + (k + 1) % 3]];
            // An upright edge should change only the texture's v, a level edge only its u. An edge
            // from (0, 0) to (0, 10) whose u runs from 0 to 1 is therefore turned; a merely
            // mirrored texture is not.
            turned = (a.position.x == b.position.x && a.tex_coord.x != b.tex_coord.x) ||
                     (a.position.y == b.position.y && a.tex_coord.y != b.tex_coord.y);
        }
        if (!turned) continue;
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex corner = vertices_[indices_[i + k]];
            // Set before the push, so it names the slot the copy will take. The old vertex stays
            // in place for neighbours that still use it.
            indices_[i + k] = static_cast<int>(vertices_.size());
            vertices_.push_back(corner);
        }
    }
}

// drawTriangles asks the mask at each draw whether to collect or clip, so the three stencil calls
// only switch the mask's state. Triangles gathered before the switch are already final.
void SdlRenderer::beginStencil() {
    flush();
    mask_.begin();
}

void SdlRenderer::beginStencilContent() {
    flush();
    mask_.beginContent();
}

void SdlRenderer::endStencil() {
    flush();
    mask_.end();
}

}  // namespace engine
