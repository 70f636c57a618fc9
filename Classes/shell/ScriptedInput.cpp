/*
 * Turns command-line gestures into a time-ordered queue of touch events and plays them into the
 * director's touch dispatcher. takeOptions has each value parsed and expanded into down, move and
 * up events, then sorts the queue. start schedules a per-frame callback, and deliverDue sends what
 * has come due and unschedules itself after the last event. Options have to be taken before start,
 * which schedules nothing for an empty queue.
 */
#include "shell/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/OptionText.h"
#include "shell/ExtraOptions.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kDragTime = 0.2;
constexpr int kDragSteps = 12;
constexpr const char* kScheduleKey = "scripted-input";

// Reads "a,b,...@t" into `count` coordinates and a time of 0 or more.
bool readScript(const std::string& value, size_t count, std::vector<double>& coords, double& time) {
    const size_t at = value.find('@');
    // The first @ splits the value, so all text behind it has to read as the time.
    if (at == std::string::npos || !engine::readOptionNumber(value.substr(at + 1), time) || time < 0) return false;
    coords.clear();
    std::string list = value.substr(0, at);
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        double number = 0;
        // For the last number comma is npos and the length comes out huge; substr cuts it at the
        // end of the text.
        if (!engine::readOptionNumber(list.substr(start, comma - start), number)) return false;
        coords.push_back(number);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return coords.size() == count;
}
}  // namespace

const char* ScriptedInput::usage() {
    return "  --tap X,Y@T         tap at design point X,Y at T seconds of game time (repeatable)\n"
           "  --drag X1,Y1,X2,Y2@T  drag from X1,Y1 to X2,Y2 over 0.2 s from T seconds on (repeatable)\n";
}

bool ScriptedInput::takeOptions(std::vector<std::string>& extra) {
    bool ok = true;
    ExtraOptions::takeValued(
        extra, {"--tap", "--drag"}, [&](const std::string& name, const std::string& value) {
            const bool added = name == "--tap" ? addTap(value) : addDrag(value);
            if (!added) {
                engine::log("glint: %s wants %s, not \"%s\"; left out", name.c_str(),
                            name == "--tap" ? "X,Y@SECONDS" : "X1,Y1,X2,Y2@SECONDS", value.c_str());
                ok = false;
            }
        });
    // Events of one time keep the order they were given in.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return ok;
}

bool ScriptedInput::addTap(const std::string& value) {
    std::vector<double> c;
    double time = 0;
    if (!readScript(value, 2, c, time)) return false;
    const engine::Vec2 point{static_cast<float>(c[0]), static_cast<float>(c[1])};
    const int id = nextTouchId++;
    events.push_back({time, Kind::Began, id, point});
    events.push_back({time + kFrame, Kind::Ended, id, point});
    return true;
}

bool ScriptedInput::addDrag(const std::string& value) {
    std::vector<double> c;
    double time = 0;
    if (!readScript(value, 4, c, time)) return false;
    const engine::Vec2 from{static_cast<float>(c[0]), static_cast<float>(c[1])};
    const engine::Vec2 to{static_cast<float>(c[2]), static_cast<float>(c[3])};
    // One id ties the down, moves and up of a gesture together; the next gesture takes the next
    // number, so overlapping gestures stay apart.
    const int id = nextTouchId++;
    events.push_back({time, Kind::Began, id, from});
    // Counting from 1 skips the start point, already sent, and reaches the end point at f = 1. For
    // 0,0,120,0@1, step 3 has f = 0.25 and moves to x = 30 at 1.05 s.
    for (int step = 1; step <= kDragSteps; ++step) {
        const float f = static_cast<float>(step) / kDragSteps;
        events.push_back({time + kDragTime * f, Kind::Moved, id, from + (to - from) * f});
    }
    events.push_back({time + kDragTime + kFrame, Kind::Ended, id, to});
    return true;
}

void ScriptedInput::start() {
    if (events.empty()) return;
    // The callback holds a plain pointer to this object, which has to stay alive and in place
    // until the last event is delivered.
    engine::Director::shared().scheduler().scheduleEveryFrame(nullptr, kScheduleKey,
                                                              [this](float) { deliverDue(); });
}

void ScriptedInput::deliverDue() {
    engine::Director& director = engine::Director::shared();
    engine::EventDispatcher& touches = director.eventDispatcher();
    // A small tolerance: a time given as 1.5 is due in the frame whose clock reads 1.4999999.
    const double now = director.getTotalTime() + 1e-6;
    // The queue is sorted, so the first event still in the future ends the loop. After a long
    // frame several events go out at once, in order.
    while (next < events.size() && events[next].time <= now) {
        const Event event = events[next++];
        switch (event.kind) {
            case Kind::Began:
                touches.touchBegan(event.touchId, event.point);
                break;
            case Kind::Moved:
                touches.touchMoved(event.touchId, event.point);
                break;
            case Kind::Ended:
                touches.touchEnded(event.touchId, event.point);
                break;
        }
    }
    if (next >= events.size()) director.scheduler().unschedule(nullptr, kScheduleKey);
}
