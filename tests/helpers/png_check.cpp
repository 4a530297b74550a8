// Fails when a PNG is blank: too few colours or too little contrast to be a drawn scene.
#include <cmath>
#include <cstdio>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

// Exits with 2 on wrong usage, 1 for an unreadable or blank picture and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_check FILE.png\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    // Asking for 3 channels gives three bytes a pixel whatever the file holds; n only receives the
    // file's own count.
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 3);
    if (!pixels) {
        std::fprintf(stderr, "png_check: cannot read %s\n", argv[1]);
        return 1;
    }
    std::set<unsigned> colours;
    double sum = 0, sumSq = 0;
    const size_t count = size_t(w) * size_t(h);
    for (size_t i = 0; i < count; ++i) {
        unsigned char* p = pixels + i * 3;
        colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
        double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += l;
        sumSq += l * l;
    }
    stbi_image_free(pixels);
    double mean = sum / double(count);
    // On a flat picture rounding can push the variance just below zero, and the root would then be
    // NaN.
    double deviation = std::sqrt(std::max(0.0, sumSq / double(count) - mean * mean));
    std::printf("png_check: %dx%d, %zu colours, mean luminance %.1f, deviation %.1f\n", w, h, colours.size(),
                mean, deviation);
    // Both must hold: pure black and white has contrast but only two colours.
    return colours.size() >= 64 && deviation >= 8 ? 0 : 1;
}
