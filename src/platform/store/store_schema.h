#pragma once

#include <cstdint>

namespace kerbside {

// The kind column of the prefs table. Floats are stored as the integer of their bit pattern so
// every bit survives (NaN payloads, -0.0); texts are blobs so any bytes survive.
enum class StoredKind : int64_t { kInt = 0, kFloat = 1, kText = 2 };

// PRAGMA user_version of the files we write; a file from a newer game is left alone.
inline constexpr int64_t kStoreSchemaVersion = 1;

}  // namespace kerbside
