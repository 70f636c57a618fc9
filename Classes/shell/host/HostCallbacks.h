#pragma once

#include <string>

// The four reports a host sends the game.
enum class HostReport {
    Info,           // SendInfo: a line of information
    VideoReady,     // onRewardVideoReady: a rewarded video has loaded
    VideoComplete,  // onRewardVideoComplete: watched to the end; the text is the moves granted
    VideoClosed,    // onRewardVideoClosed: the video was closed, watched or not
};

// Where every host report enters the game, from the phone's exported entry points and from the
// desktop host alike. Reports may come from any thread; they are posted to the game's main thread
// and acted on there before the next frame (never during one), in the order they came.
class HostCallbacks {
  public:
    // Posts a report to the main thread; safe from any thread. While 64 reports wait (no frames
    // run) further ones are dropped with a log line; a text beyond 4096 bytes is cut.
    static void post(HostReport report, std::string text);
    // Acts on a report at once through the ad manager's handlers (main thread only).
    static void handle(HostReport report, const std::string& text);
    // The report's name as the host knows it ("onRewardVideoComplete", ...).
    static const char* name(HostReport report);
};
