#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread. The director runs what is waiting at the start
// of every frame, before anything of that frame happens, so posted work never runs during a frame
// and never at the same time as game code. While the frame loop is stopped (in the background)
// the work waits for the loop to start again.
class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    static MainThreadQueue& shared();

    // Queues a task; safe from any thread.
    void post(Task task);
    // Runs, in the order posted, the tasks waiting when it is called; tasks posted meanwhile wait
    // for the next call. Main thread only. Gives the number of tasks run.
    size_t runPending();
    // Number of tasks waiting; safe from any thread.
    size_t pendingCount() const;
    // Drops every waiting task (between tests, at shut-down).
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace engine
