#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

// Scripted touches for looking at any screen without a hand on the mouse: `--tap X,Y@T` taps and
// `--drag X1,Y1,X2,Y2@T` drags, at design coordinates (origin bottom-left), starting at T seconds
// of game time. A tap is down and up one frame apart; a drag goes down, moves in even steps over
// 0.2 s and comes up at its end point.
class ScriptedInput {
  public:
    // Takes every --tap and --drag with its value out of the unknown options; false (after a log
    // line naming it) when one is malformed, which is then left out.
    bool takeOptions(std::vector<std::string>& extra);
    // Starts delivering the touches on the game clock (call once the first scene runs).
    void start();
    // True when no touch was asked for.
    bool empty() const { return events.empty(); }

    // One line per option for the usage text.
    static const char* usage();

  private:
    enum class Kind { Began, Moved, Ended };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::Began;
        int touchId = 0;
        engine::Vec2 point;
    };

    bool addTap(const std::string& value);
    bool addDrag(const std::string& value);
    void deliverDue();

    std::vector<Event> events;
    size_t next = 0;
    int nextTouchId = 1000;
};
