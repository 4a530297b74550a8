/*
 * Write stores a frame's values, and After rebuilds from the frame number alone what all writes up
 * to that frame add up to. The two share the formulas and the coin interval, so a change to one
 * must be matched in the other.
 */
#include "progress_frame.h"

#include <string>

namespace kerbside {

namespace {

constexpr int32_t kCoinsEvery = 7;

float Fuel(int32_t frame) {
    return 1.0f - static_cast<float>(frame % 1000) * 0.001f;
}

std::string Odometer(int32_t frame) {
    return std::to_string(frame * 3) + " m";
}

}  // namespace

void ProgressFrame::Write(PrefsStore& store, int32_t frame) {
    store.SetInt(kCounterKey, frame);
    store.SetFloat("Fuel", Fuel(frame));
    store.SetText("Odometer", Odometer(frame));
    if (frame % kCoinsEvery == 0) store.SetInt("TotalCurrency", 3000 + frame);
    if (frame == 1) store.SetText("Sound", "On");
}

std::vector<ProgressFrame::Key> ProgressFrame::After(int32_t frame) {
    std::vector<Key> keys{
        {kCounterKey, {}}, {"Fuel", {}}, {"Odometer", {}}, {"TotalCurrency", {}}, {"Sound", {}}};
    if (frame < 1) return keys;
    keys[0].value = frame;
    keys[1].value = Fuel(frame);
    keys[2].value = Odometer(frame);
    // The coins date from the latest multiple of 7: frame 20 gives 14, so 3014, while frames 1 to
    // 6 give 0 and leave the key empty.
    if (const int32_t coins = frame - frame % kCoinsEvery; coins > 0) keys[3].value = 3000 + coins;
    keys[4].value = std::string("On");
    return keys;
}

}  // namespace kerbside
