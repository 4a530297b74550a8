#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kerbside {

// Writes RGBA rows (top first) as a PNG file. False when the file cannot be written in full, with
// the reason in `error` (a full disk shows only when the data is written or the file closed).
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error);

}  // namespace kerbside
