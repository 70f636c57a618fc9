// Feeds arbitrary bytes to the host text conversions, read both as UTF-8 and as UTF-16, and as the
// text of every host report. Conversions must give well-formed text that converts back unchanged;
// reports must run without a play field and without growing the queue past its bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/MainThreadQueue.h"
#include "shell/host/HostCallbacks.h"
#include "shell/host/HostText.h"

namespace {
volatile size_t gSink = 0;
// Waiting reports are bounded at 64 (HostCallbacks).
constexpr size_t kMaxWaitingReports = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // As UTF-8 from the game: what reaches the host converts back to the same UTF-16.
    const std::u16string wide = HostText::toUtf16(bytes);
    const std::string narrow = HostText::toUtf8(wide);
    FUZZ_EXPECT(HostText::toUtf16(narrow) == wide);
    FUZZ_EXPECT(HostText::toUtf8(HostText::toUtf16(narrow)) == narrow);

    // As UTF-16 from the host, unpaired surrogates and all.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i + 1 < size; i += 2) units[i / 2] = static_cast<char16_t>(data[i] | data[i + 1] << 8);
    const std::string fromHost = HostText::toUtf8(units);
    FUZZ_EXPECT(HostText::toUtf8(HostText::toUtf16(fromHost)) == fromHost);
    FUZZ_EXPECT(HostText::toUtf8(nullptr, 5).empty());

    // As the text of every report, with no play field running.
    engine::MainThreadQueue& queue = engine::MainThreadQueue::shared();
    for (HostReport report :
         {HostReport::Info, HostReport::VideoReady, HostReport::VideoComplete, HostReport::VideoClosed}) {
        HostCallbacks::post(report, fromHost);
        HostCallbacks::post(report, bytes);
    }
    FUZZ_EXPECT(queue.pendingCount() <= kMaxWaitingReports);
    queue.runPending();
    gSink = wide.size() + narrow.size() + fromHost.size();
    return 0;
}
