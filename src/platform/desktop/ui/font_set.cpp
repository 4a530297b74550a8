#include "platform/desktop/ui/font_set.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/desktop/ui/ui_metrics.h"

namespace kerbside {

namespace {
// A system font where there is one; ImGui's built-in font otherwise. The game ships no font file.
const char* const kRegularFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                     "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
const char* const kBoldFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};

template <size_t N>
std::vector<unsigned char> ReadFirst(const char* const (&paths)[N]) {
    for (const char* path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        if (!bytes.empty()) return bytes;
    }
    return {};
}

constexpr float kSharpenBelowPixels = 24;
// The game's own texts are plain ASCII; the inspector, which shows whatever is stored, keeps Latin-1.
constexpr ImWchar kGameGlyphs[] = {0x20, 0x7E, 0};
constexpr ImWchar kInspectorGlyphs[] = {0x20, 0xFF, 0};

ImFont* AddFont(ImFontAtlas& atlas, std::vector<unsigned char>& ttf, float pixels, const ImWchar* glyphs) {
    ImFontConfig config;
    config.SizePixels = pixels;
    config.GlyphRanges = glyphs;
    // Sub-pixel glyphs sharpen only small text; at three times across (the default) the atlas was
    // 2048 square and the first frame spent about 25 ms making and uploading it.
    config.OversampleH = pixels < kSharpenBelowPixels ? 2 : 1;
    if (ttf.empty()) return atlas.AddFontDefault(&config);
    // The bytes stay ours: the atlas is rebuilt from them on every scale change.
    config.FontDataOwnedByAtlas = false;
    return atlas.AddFontFromMemoryTTF(ttf.data(), int(ttf.size()), pixels, &config);
}
}  // namespace

FontSet::FontSet() : regular_(ReadFirst(kRegularFonts)), bold_(ReadFirst(kBoldFonts)) {
    if (bold_.empty()) bold_ = regular_;
}

bool FontSet::Prepare(float scale, float pixelsPerPoint) {
    float stepped =
        std::max(ui_metrics::kScaleStep, std::round(scale / ui_metrics::kScaleStep) * ui_metrics::kScaleStep);
    if (stepped == scale_ && pixelsPerPoint == pixelsPerPoint_) return false;
    scale_ = stepped;
    pixelsPerPoint_ = pixelsPerPoint;

    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas& atlas = *io.Fonts;
    atlas.Clear();
    fonts_.clear();
    // Rasterized at the drawable's pixels and shown at points, so high-density screens stay sharp.
    const float pixels = scale_ * pixelsPerPoint;
    inspector_ = AddFont(atlas, regular_, ui_metrics::kInspectorFontSize * pixels, kInspectorGlyphs);
    // Huge windows draw their biggest texts up from a capped size rather than fill memory with glyphs.
    for (float size : ui_metrics::kFontSizes)
        fonts_.push_back(
            {size * scale_, AddFont(atlas, bold_, std::min(size * pixels, ui_metrics::kLargestFontPixels), kGameGlyphs)});
    atlas.Build();
    io.FontGlobalScale = 1.0f / pixelsPerPoint;
    io.FontDefault = inspector_;
    return true;
}

ImFont* FontSet::ForSize(float points) const {
    for (const auto& sized : fonts_)
        if (sized.points >= points) return sized.font;
    return fonts_.empty() ? nullptr : fonts_.back().font;
}

}  // namespace kerbside
