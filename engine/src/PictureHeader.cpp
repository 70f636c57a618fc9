/*
 * Finds the pixel size of a PNG or JPEG from its leading bytes, without decoding the picture. PNG
 * keeps the size at a fixed place, whereas for JPEG the segments are walked until a frame header
 * turns up. Anything unrecognised, cut short or with a zero side gives no result.
 */
#include "engine/PictureHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature (8), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4), big-endian.
constexpr size_t kPngHeadBytes = 24;
constexpr size_t kPngTypeAt = 12;
constexpr size_t kPngWidthAt = 16;
constexpr size_t kPngHeightAt = 20;
constexpr unsigned kJpegMarker = 0xFF;
constexpr unsigned kJpegStart = 0xD8;

uint32_t be16(const unsigned char* p) {
    return uint32_t{p[0]} << 8 | uint32_t{p[1]};
}

uint32_t be32(const unsigned char* p) {
    return be16(p) << 16 | be16(p + 2);
}

std::optional<PictureHeader::Dimensions> pngSize(const unsigned char* bytes, size_t size) {
    // The length is tested first, so the comparisons and reads below stay inside the buffer.
    if (size < kPngHeadBytes || std::memcmp(bytes, kPngSignature, sizeof kPngSignature) != 0 ||
        std::memcmp(bytes + kPngTypeAt, "IHDR", 4) != 0)
        return std::nullopt;
    const uint32_t width = be32(bytes + kPngWidthAt);
    const uint32_t height = be32(bytes + kPngHeightAt);
    // Larger values would not fit the int fields of the result.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return PictureHeader::Dimensions{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureHeader::Dimensions> jpegSize(const unsigned char* bytes, size_t size) {
    if (size < 4 || bytes[0] != kJpegMarker || bytes[1] != kJpegStart) return std::nullopt;
    // Starts just after the two-byte start marker. The loop condition keeps every read, up to i +
    // 8, within the data.
    size_t i = 2;
    // A segment: marker (2), length (2, counting itself), then for a frame: precision (1),
    // height (2), width (2).
    while (i + 9 < size) {
        if (bytes[i] != kJpegMarker) return std::nullopt;
        const unsigned marker = bytes[i + 1];
        if (marker == kJpegMarker) {  // fill byte
            ++i;
            continue;
        }
        const uint32_t length = be16(bytes + i + 2);
        // Start-of-frame markers C0..CF, except C4 (tables), C8 (reserved) and CC (arithmetic tables).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            const uint32_t height = be16(bytes + i + 5);
            const uint32_t width = be16(bytes + i + 7);
            if (width == 0 || height == 0) return std::nullopt;
            return PictureHeader::Dimensions{static_cast<int>(width), static_cast<int>(height)};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16
        // leads to the next marker at 20. Lengths below 2 are malformed and were refused above.
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader::Dimensions> PictureHeader::read(const unsigned char* bytes, size_t size) {
    if (!bytes) return std::nullopt;
    if (auto png = pngSize(bytes, size)) return png;
    return jpegSize(bytes, size);
}

}  // namespace engine
