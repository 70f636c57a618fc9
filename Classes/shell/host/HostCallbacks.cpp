#include "shell/host/HostCallbacks.h"

#include <atomic>
#include <memory>
#include <utility>

#include "Common/Utils.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "shell/AdManagerAndroid.h"

namespace {
// Reports wait while no frames run (in the background); a host that keeps sending must not fill
// the memory meanwhile. Beyond this many waiting reports new ones are dropped, and a report's
// text (a line of information, a number of moves) is cut to a sane length.
constexpr int kMaxWaitingReports = 64;
constexpr size_t kMaxReportTextBytes = 4096;

std::atomic<int> waitingReports{0};

// Counts a report as waiting for as long as its task exists (run or dropped by a clear).
struct WaitingReport {
    WaitingReport() = default;
    WaitingReport(const WaitingReport&) = delete;
    WaitingReport& operator=(const WaitingReport&) = delete;
    ~WaitingReport() { --waitingReports; }
};
}  // namespace

void HostCallbacks::post(HostReport report, std::string text) {
    if (++waitingReports > kMaxWaitingReports) {
        --waitingReports;
        engine::log("HOST REPORT %s DROPPED: %d REPORTS ARE WAITING FOR THE GAME ALREADY", name(report),
                    kMaxWaitingReports);
        return;
    }
    auto counted = std::make_shared<WaitingReport>();
    if (text.size() > kMaxReportTextBytes) {
        engine::log("HOST REPORT %s: ITS TEXT OF %zu BYTES IS CUT TO %zu", name(report), text.size(),
                    kMaxReportTextBytes);
        text = Utils::cutUtf8(text, kMaxReportTextBytes);
    }
    engine::MainThreadQueue::shared().post(
        [report, text = std::move(text), counted = std::move(counted)] { handle(report, text); });
}

void HostCallbacks::handle(HostReport report, const std::string& text) {
    switch (report) {
        case HostReport::Info:
            AdManagerAndroid::SendInformation(text);
            return;
        case HostReport::VideoReady:
            AdManagerAndroid::RewardVideoLoadReady(text);
            return;
        case HostReport::VideoComplete:
            AdManagerAndroid::RewardVideoWatchComplete(text);
            return;
        case HostReport::VideoClosed:
            AdManagerAndroid::RewardVideoClosed(text);
            return;
    }
}

const char* HostCallbacks::name(HostReport report) {
    switch (report) {
        case HostReport::Info:
            return "SendInfo";
        case HostReport::VideoReady:
            return "onRewardVideoReady";
        case HostReport::VideoComplete:
            return "onRewardVideoComplete";
        case HostReport::VideoClosed:
            return "onRewardVideoClosed";
    }
    return "?";
}
