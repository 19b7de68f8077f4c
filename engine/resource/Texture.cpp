/*
 * Finds a picture's size by walking its header bytes and puts off decoding until pixels are asked
 * for. readImageSize picks the PNG or JPEG walker by the leading bytes, and both walkers compare
 * positions with the length before they read, since the data may be cut short. Decoding goes
 * through one function shared by all textures.
 */
#include "engine/resource/Texture.h"

#include <cstring>

namespace engine {

namespace {

Texture::Decoder& decoderSlot()
{
    static Texture::Decoder decoder;
    return decoder;
}

uint32_t be32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t be16(const unsigned char* p)
{
    return (uint32_t(p[0]) << 8) | uint32_t(p[1]);
}

std::optional<ImageSize> pngSize(const unsigned char* p, size_t n)
{
    // Chunks follow the signature; IHDR is first, after an optional CgBI chunk.
    size_t pos = 8;
    // A chunk is length, type, data and checksum, so the next one starts 12 + length bytes on: a
    // CgBI chunk with 4 data bytes at position 8 puts IHDR at 24.
    for (int chunk = 0; chunk < 2 && pos + 8 <= n; ++chunk) {
        uint32_t length = be32(p + pos);
        if (std::memcmp(p + pos + 4, "IHDR", 4) == 0) {
            if (length < 8 || pos + 16 > n)
                return std::nullopt;
            uint32_t w = be32(p + pos + 8), h = be32(p + pos + 12);
            // The size is returned as int, so a value above its range is refused rather than
            // turned negative.
            if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff)
                return std::nullopt;
            return ImageSize{int(w), int(h)};
        }
        pos += 12 + size_t(length);
    }
    return std::nullopt;
}

std::optional<ImageSize> jpegSize(const unsigned char* p, size_t n)
{
    size_t pos = 2;
    while (pos + 1 < n) {
        if (p[pos] != 0xFF)
            return std::nullopt;
        while (pos < n && p[pos] == 0xFF)
            ++pos;
        if (pos >= n)
            break;
        unsigned char marker = p[pos++];
        // These markers stand alone with no length field, so there is no segment to skip.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt; // image data before any frame header
        if (pos + 2 > n)
            break;
        uint32_t length = be16(p + pos);
        if (length < 2)
            return std::nullopt;
        bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            // The length counts its own two bytes; one precision byte, the height and the width
            // follow, so seven bytes are needed from pos.
            if (length < 7 || pos + 7 > n)
                return std::nullopt;
            uint32_t h = be16(p + pos + 3), w = be16(p + pos + 5);
            if (w == 0 || h == 0)
                return std::nullopt;
            return ImageSize{int(w), int(h)};
        }
        pos += length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageSize> readImageSize(const std::string& bytes)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 8 && std::memcmp(p, pngSignature, 8) == 0)
        return pngSize(p, n);
    if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
        return jpegSize(p, n);
    return std::nullopt;
}

Texture::Texture(std::string path, int width, int height, bool placeholder)
    : path_(std::move(path)), width_(width), height_(height), placeholder_(placeholder)
{
}

const PixelData* Texture::pixels()
{
    // A failed decode is remembered, so the file is not tried again on each call; releasePixels
    // clears the flag and allows another attempt.
    if (!pixels_ && !decodeTried_ && !placeholder_) {
        decodeTried_ = true;
        if (const auto& decode = decoderSlot()) {
            if (auto data = decode(path_))
                pixels_ = std::make_unique<PixelData>(std::move(*data));
        }
    }
    return pixels_.get();
}

void Texture::setDecoder(Decoder decoder)
{
    decoderSlot() = std::move(decoder);
}

} // namespace engine
