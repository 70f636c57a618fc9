#pragma once

#include <cstdint>

namespace engine {

// The largest resource file the layer reads whole; a bigger one is refused with a log line rather than
// filling memory (the game's largest file is well under a megabyte).
constexpr uint64_t kMaxResourceBytes = 256ull * 1024 * 1024;

}  // namespace engine
