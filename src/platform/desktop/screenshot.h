#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kerbside {

// Writes RGBA rows (top first) as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace kerbside
