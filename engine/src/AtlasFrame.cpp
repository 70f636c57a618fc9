/*
 * Turns one frame entry of an atlas property list into a rectangle, centre offset, source size,
 * rotation flag and aliases. AtlasFrame::read picks one of three layouts by which key is present,
 * lets that layout's reader fill the frame, then applies the same geometry checks to all of them.
 * The packer layouts store their geometry as brace text, which parseBraces takes apart with small
 * helpers sharing one cursor, `at`. Failures travel up as false with a phrase in `problem`, and
 * read answers nullopt. Nothing here looks at the texture, so a rectangle reaching outside it is
 * not noticed.
 */
#include "AtlasFrame.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// A trimmed picture may sit this far past its source's edge (rounding of written offsets).
constexpr float kPlacementSlack = 0.01f;

// Answers false at the end of the text, so callers may index text[at] only after true.
bool skipSpaces(const std::string& text, size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at < text.size();
}

// Spaces are skipped before the character, so "{ 1 , 2 }" reads like "{1,2}". The cursor passes
// the character only on a match.
bool expect(const std::string& text, size_t& at, char c) {
    if (!skipSpaces(text, at) || text[at] != c) return false;
    ++at;
    return true;
}

// strtod leaves `end` at `start` when it finds no number, which is how an empty field as in "{,2}"
// is refused.
bool number(const std::string& text, size_t& at, float& out) {
    if (!skipSpaces(text, at)) return false;
    const char* start = text.c_str() + at;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // Beyond a float's range the conversion would be undefined: no frame is that large.
    if (end == start || !std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
    out = static_cast<float>(value);
    at += static_cast<size_t>(end - start);
    return true;
}

// The && chain fixes the reading order and stops at the first mismatch; `a` may already be written
// by then.
bool pair(const std::string& text, size_t& at, float& a, float& b) {
    return expect(text, at, '{') && number(text, at, a) && expect(text, at, ',') && number(text, at, b) &&
           expect(text, at, '}');
}

// A member that must be "{...}" text when present; `present` tells whether it was there.
bool bracesMember(const PlistValue& entry, const char* key, int count, float out[], bool& present,
                  std::string& problem) {
    const PlistValue* v = entry.find(key);
    present = v != nullptr;
    if (!v) return true;
    if (v->type() != PlistValue::Type::String || !AtlasFrame::parseBraces(v->asString(), count, out)) {
        problem = std::string("bad \"") + key + "\" '" + v->asString() + "'";
        return false;
    }
    return true;
}

// A NaN has to be stopped here: every comparison with it is false, so it would pass the range
// checks in read().
bool finiteMember(const PlistValue& entry, const char* key, float fallback, float& out,
                  std::string& problem) {
    const double value = entry.number(key, fallback);
    if (!std::isfinite(value)) {
        problem = std::string("\"") + key + "\" is not a finite number";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool readOwnScheme(const PlistValue& entry, AtlasFrame& f, std::string& problem) {
    float x, y, w, h, ox, oy;
    if (!finiteMember(entry, "x", 0, x, problem) || !finiteMember(entry, "y", 0, y, problem) ||
        !finiteMember(entry, "w", 0, w, problem) || !finiteMember(entry, "h", 0, h, problem) ||
        !finiteMember(entry, "offsetX", 0, ox, problem) || !finiteMember(entry, "offsetY", 0, oy, problem))
        return false;
    // The source size falls back to w and h, so these must be read first; an entry without sourceW
    // and sourceH counts as untrimmed.
    float sw, sh;
    if (!finiteMember(entry, "sourceW", w, sw, problem) || !finiteMember(entry, "sourceH", h, sh, problem))
        return false;
    f.rect = Rect{x, y, w, h};
    f.offset = Vec2{ox, oy};
    f.originalSize = Size{sw, sh};
    return true;
}

// Both texture-packer schemes: `rectKey` names the stored rectangle, and so on.
bool readPackerScheme(const PlistValue& entry, const char* rectKey, const char* offsetKey,
                      const char* sourceKey, const char* rotatedKey, AtlasFrame& f, std::string& problem) {
    // Uninitialised on purpose of the flags: o, s and c are used only when their flag is true, and
    // r is filled because read() chooses this layout only after finding rectKey.
    float r[4], o[2], s[2], c[4];
    bool hasRect, hasOffset, hasSource, hasColorRect = false;
    if (!bracesMember(entry, rectKey, 4, r, hasRect, problem) ||
        !bracesMember(entry, offsetKey, 2, o, hasOffset, problem) ||
        !bracesMember(entry, sourceKey, 2, s, hasSource, problem))
        return false;
    // Only the "frame" scheme writes where the trimmed picture sat in its source.
    if (std::string(rectKey) == "frame" &&
        !bracesMember(entry, "sourceColorRect", 4, c, hasColorRect, problem))
        return false;
    f.rect = Rect{r[0], r[1], r[2], r[3]};
    f.rotated = entry.find(rotatedKey) && entry.find(rotatedKey)->asBool();
    f.originalSize = hasSource ? Size{s[0], s[1]} : f.rect.size;
    // A written offset wins over the colour rectangle; with neither, the offset keeps its default.
    // Example: source 100x80 and colour rectangle {10,5,60,40} give x = 10 + 30 - 50 = -10 and y =
    // 40 - (5 + 20) = 15.
    if (hasOffset) {
        f.offset = Vec2{o[0], o[1]};
    } else if (hasColorRect) {
        // Centre of the kept area minus the centre of the source, y up.
        f.offset = Vec2{c[0] + c[2] * 0.5f - f.originalSize.width * 0.5f,
                        f.originalSize.height * 0.5f - (c[1] + c[3] * 0.5f)};
    }
    if (const PlistValue* aliases = entry.find("aliases")) {
        // Aliases that are empty or not text are passed over without failing the frame.
        for (const PlistValue& alias : aliases->array())
            if (alias.type() == PlistValue::Type::String && !alias.asString().empty())
                f.aliases.push_back(alias.asString());
    }
    return true;
}

}  // namespace

// Takes "{a,b}" for a count of 2 and "{{a,b},{c,d}}" for 4; another count fails. After a failure
// `out` may be partly filled.
bool AtlasFrame::parseBraces(const std::string& text, int count, float out[]) {
    size_t at = 0;
    bool ok = false;
    if (count == 2) {
        ok = pair(text, at, out[0], out[1]);
    } else if (count == 4) {
        ok = expect(text, at, '{') && pair(text, at, out[0], out[1]) && expect(text, at, ',') &&
             pair(text, at, out[2], out[3]) && expect(text, at, '}');
    }
    // skipSpaces is false only at the end, so anything but blanks after the last brace fails the
    // text.
    return ok && !skipSpaces(text, at);
}

std::optional<AtlasFrame> AtlasFrame::read(const PlistValue& entry, std::string& problem) {
    if (!entry.isDict()) {
        problem = "is not a dict";
        return std::nullopt;
    }
    AtlasFrame f;
    bool ok;
    // The order decides for an entry holding both keys: "textureRect" wins over "frame".
    if (entry.find("textureRect")) {
        ok = readPackerScheme(entry, "textureRect", "spriteOffset", "spriteSourceSize", "textureRotated", f,
                              problem);
    } else if (entry.find("frame")) {
        ok = readPackerScheme(entry, "frame", "offset", "sourceSize", "rotated", f, problem);
    } else {
        ok = readOwnScheme(entry, f, problem);
    }
    if (!ok) return std::nullopt;
    const Size& size = f.rect.size;
    if (size.width <= 0.0f || size.height <= 0.0f) {
        char text[96];
        std::snprintf(text, sizeof text, "has an empty rectangle (%gx%g)", size.width, size.height);
        problem = text;
        return std::nullopt;
    }
    // The kept picture must lie inside its source picture: a sprite's content is the source size.
    const float left = (f.originalSize.width - size.width) * 0.5f + f.offset.x;
    // Example: 60 kept of a 100 wide source at offset -10 gives left = 20 - 10 = 10 and a right
    // edge of 70, which fits. Width and height are not swapped for rotated frames.
    const float bottom = (f.originalSize.height - size.height) * 0.5f + f.offset.y;
    if (left < -kPlacementSlack || bottom < -kPlacementSlack ||
        left + size.width > f.originalSize.width + kPlacementSlack ||
        bottom + size.height > f.originalSize.height + kPlacementSlack) {
        char text[160];
        std::snprintf(text, sizeof text, "keeps %gx%g at offset (%g,%g), outside its %gx%g source size",
                      size.width, size.height, f.offset.x, f.offset.y, f.originalSize.width,
                      f.originalSize.height);
        problem = text;
        return std::nullopt;
    }
    return f;
}

}  // namespace engine
