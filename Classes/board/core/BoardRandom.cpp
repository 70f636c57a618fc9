/*
 * Folds one draw of the shared or own generator into a closed range by remainder; an empty range
 * uses up no draw.
 */
#include "board/core/BoardRandom.h"

#include "engine/Log.h"

int BoardRandom::range(int low, int high) {
    if (high < low) {
        engine::log("RANDOM RANGE %d..%d IS EMPTY, ANSWERING %d", low, high, low);
        return low;
    }
    // Counted in 64 bits: 1..6 gives 6, and the full int range fits without overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    const uint64_t r = shared_ ? (*shared_)() : engine_();
    return static_cast<int>(static_cast<int64_t>(low) + static_cast<int64_t>(r % span));
}
