/*
 * Encodes the picture as a PNG in memory, with Append gathering the bytes, and opens the file only
 * once that has worked, so a failed encode leaves an existing file untouched.
 */
#include "platform/desktop/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace kerbside {

namespace {

void Append(void* context, void* data, int size) {
    auto& png = *static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    png.insert(png.end(), bytes, bytes + size);
}

}  // namespace

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error) {
    // Widened before multiplying so large sizes do not overflow int; a 2 by 2 picture needs 16
    // bytes, and a longer buffer is accepted.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Screenshots are opaque; the framebuffer's alpha is whatever blending left there.
    std::vector<uint8_t> opaque(rgba);
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, opaque.data(), width * 4) || png.empty()) {
        error = "the picture could not be encoded";
        return false;
    }
    // stb's own file writer ignores failed writes; each step is checked here.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    errno = 0;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Kept now because fclose below may change errno.
    const int writeError = errno;
    errno = 0;
    // Closed even after a failed write, so the handle is always released.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    const int reason = written ? errno : writeError;
    // errno can still be 0 here, since standard C does not require fwrite to set it.
    error = reason != 0 ? std::strerror(reason) : "the file was written short";
    return false;
}

}  // namespace kerbside
