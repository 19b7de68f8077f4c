// A picture known to the engine: its file and size, read from the file header.
// Pixels are decoded only when a drawing backend asks, through the decoder it
// installs; headless runs never decode. Shared by sprites through TextureCache.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PixelData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, top row first
};

class Texture {
public:
    using Decoder = std::function<std::optional<PixelData>(const std::string& path)>;

    Texture(std::string path, int width, int height, bool placeholder);

    // The full path of the file, or the requested name for a placeholder.
    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // True when the file was missing or unreadable and a fixed-size stand-in is used.
    bool isPlaceholder() const { return placeholder_; }

    // Decoded on first call through the installed decoder; nullptr for a
    // placeholder, without a decoder, or when decoding fails.
    const PixelData* pixels();
    void releasePixels() { pixels_.reset(); decodeTried_ = false; }

    // Installed by the drawing backend.
    static void setDecoder(Decoder decoder);

    static constexpr int kPlaceholderSize = 64;

private:
    std::string path_;
    int width_;
    int height_;
    bool placeholder_;
    bool decodeTried_ = false;
    std::unique_ptr<PixelData> pixels_;
};

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Size from a PNG or JPEG header; nullopt for other or damaged data.
std::optional<ImageSize> readImageSize(const std::string& bytes);

} // namespace engine
