/*
 * Turns base64 text or raw bytes into the bytes of a PNG file that has passed size checks; the
 * pixels are not decoded here. fromText decodes and hands over to fromBytes, which inflates gzip
 * or zlib data, then checks the signature and the header's dimensions. On failure they return
 * nullopt and set problem to a phrase such as "is not a PNG picture", worded to follow a subject.
 */
#include "engine/EmbeddedPicture.h"

#include <zlib.h>

#include <algorithm>

#include "engine/Base64.h"
#include "engine/PictureHeader.h"

namespace engine {

namespace {

constexpr unsigned char kGzipMagic[2] = {0x1f, 0x8b};
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// zlib's window bits: 15 (the largest window) plus 32 to accept a gzip or a zlib header alike.
constexpr int kAutoHeaderWindowBits = 15 + 32;
constexpr size_t kInflateStep = 64u << 10;

bool startsWith(const std::vector<unsigned char>& bytes, const unsigned char* prefix, size_t count) {
    return bytes.size() >= count && std::equal(prefix, prefix + count, bytes.begin());
}

// A zlib stream starts with a method byte of 8 (deflate) and a check making the first two bytes,
// read big-endian, a multiple of 31.
bool looksZlib(const std::vector<unsigned char>& bytes) {
    // The pair 0x78 0x9c passes: its low nibble is 8 and 0x789c is 30876, 31 times 996.
    return bytes.size() >= 2 && (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

std::optional<std::vector<unsigned char>> inflateBounded(const std::vector<unsigned char>& in,
                                                         std::string& problem) {
    // Zeroed fields make zlib use its own allocator.
    z_stream z{};
    if (inflateInit2(&z, kAutoHeaderWindowBits) != Z_OK) {
        problem = "cannot be inflated (zlib did not start)";
        return std::nullopt;
    }
    std::vector<unsigned char> out;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    int status = Z_OK;
    while (status == Z_OK) {
        // A stream that has filled kMaxBytes without ending is refused, which stops a small input
        // from growing without bound.
        if (out.size() >= EmbeddedPicture::kMaxBytes) {
            problem = "inflates to more than " + std::to_string(EmbeddedPicture::kMaxBytes) + " bytes";
            inflateEnd(&z);
            return std::nullopt;
        }
        // The shorter last step keeps the output from ever passing kMaxBytes.
        const size_t step = std::min(kInflateStep, EmbeddedPicture::kMaxBytes - out.size());
        const size_t before = out.size();
        out.resize(before + step);
        z.next_out = out.data() + before;
        z.avail_out = static_cast<uInt>(step);
        status = inflate(&z, Z_NO_FLUSH);
        // avail_out is the room left unused: with a step of 65536 and 60000 left, 5536 bytes are
        // kept.
        out.resize(before + step - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // no more input and not at the end
        if (status == Z_BUF_ERROR) status = Z_OK;             // output full: go on with more room
    }
    inflateEnd(&z);
    if (status == Z_STREAM_END) return out;
    problem = status == Z_BUF_ERROR
                  ? "is cut short (the compressed stream ends early)"
                  : "is corrupt (" + std::string(z.msg ? z.msg : "bad compressed data") + ")";
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<unsigned char>> EmbeddedPicture::fromText(std::string_view text,
                                                                    std::string& problem) {
    std::optional<std::vector<unsigned char>> bytes = Base64::decode(text);
    // Empty text is valid base64 and gives no bytes; fromBytes then refuses it as not a PNG.
    if (!bytes) {
        problem = "is not base64 text";
        return std::nullopt;
    }
    return fromBytes(std::move(*bytes), problem);
}

std::optional<std::vector<unsigned char>> EmbeddedPicture::fromBytes(std::vector<unsigned char> held,
                                                                     std::string& problem) {
    std::optional<std::vector<unsigned char>> bytes = std::move(held);
    // A plain PNG cannot be taken for compressed data: its first byte, 0x89, is not 0x1f and its
    // low nibble is 9, not 8.
    if (startsWith(*bytes, kGzipMagic, sizeof kGzipMagic) || looksZlib(*bytes)) {
        bytes = inflateBounded(*bytes, problem);
        if (!bytes) return std::nullopt;
    } else if (bytes->size() > kMaxBytes) {
        problem = "holds more than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    if (!startsWith(*bytes, kPngSignature, sizeof kPngSignature)) {
        problem = "is not a PNG picture";
        return std::nullopt;
    }
    const std::optional<PictureHeader::Dimensions> size = PictureHeader::read(bytes->data(), bytes->size());
    if (!size) {
        problem = "is a PNG picture whose header is cut or broken";
        return std::nullopt;
    }
    // The limit on bytes does not bound the pixels, since a small PNG can declare huge sides.
    if (size->width > kMaxSide || size->height > kMaxSide) {
        problem = "is a " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                  " picture, larger than " + std::to_string(kMaxSide) + " on a side";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
