/*
 * Checks how work posted from other threads reaches the game's thread. Tasks wait in the shared
 * MainThreadQueue until runPending is called, either directly or by the Director at the start of a
 * frame. Host reports take the same way through HostCallbacks, which limits how many may wait and
 * how long their texts are. Queue and Director are shared by the whole program, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "../platform/LogCapture.h"
#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "shell/host/HostCallbacks.h"

namespace {

class MainThreadQueueTest : public ::testing::Test {
  protected:
    // Resetting the Director also empties the queue, so no task left by one test can run in the
    // next, where the locals it refers to are gone.
    void SetUp() override { engine::Director::shared().reset(); }
    void TearDown() override { engine::Director::shared().reset(); }
    engine::MainThreadQueue& queue = engine::MainThreadQueue::shared();
};

TEST_F(MainThreadQueueTest, WorkFromManyThreadsRunsOnTheCallingThreadInPostOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    // Needs no lock: it is written only by the tasks, which run on this thread after the senders
    // have been joined.
    std::vector<int> seen[kThreads];
    std::vector<std::thread> senders;
    std::atomic<int> wrongThread{0};
    const std::thread::id mainThread = std::this_thread::get_id();
    for (int t = 0; t < kThreads; ++t) {
        // The sender's number is captured by value, since the loop moves on while the thread runs.
        senders.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                queue.post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++wrongThread;
                    seen[t].push_back(i);
                });
        });
    }
    for (std::thread& sender : senders) sender.join();
    EXPECT_EQ(queue.pendingCount(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(queue.runPending(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(wrongThread.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        // Order is checked for each sender separately, because how the threads interleave is not
        // fixed.
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i) << "thread " << t;
    }
}

// A host that keeps reporting while no frames run (the game in the background) must not fill the
// memory: reports beyond the bound are dropped with a log line, long texts are cut.
TEST_F(MainThreadQueueTest, HostReportsWaitingForTheGameAreBounded) {
    LogCapture logs;
    const std::string megabyte(1 << 20, 'i');
    for (int i = 0; i < 100; ++i) HostCallbacks::post(HostReport::Info, megabyte);
    EXPECT_EQ(queue.pendingCount(), 64u);
    EXPECT_EQ(logs.count("HOST REPORT SendInfo DROPPED"), 36);
    // Only the 64 accepted reports are cut; the 36 dropped ones log no cut.
    EXPECT_EQ(logs.count("ITS TEXT OF 1048576 BYTES IS CUT TO 4096"), 64);
    logs.lines.clear();
    EXPECT_EQ(queue.runPending(), 64u);
    ASSERT_EQ(logs.lines.size(), 64u);
    EXPECT_LT(logs.lines.front().size(), 4200u);
    // Once the waiting reports have run, new ones are taken again; so after a clear.
    HostCallbacks::post(HostReport::Info, "again");
    // Drops the waiting report without running it. Its place must become free again, or only 63 of
    // the next 64 would be taken.
    queue.clear();
    for (int i = 0; i < 64; ++i) HostCallbacks::post(HostReport::Info, "after a clear");
    EXPECT_EQ(queue.pendingCount(), 64u);
    queue.clear();
}

TEST_F(MainThreadQueueTest, WorkPostedByATaskWaitsForTheNextRound) {
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    // A round runs only what was waiting when it began. Otherwise a task that posts itself again
    // would keep the frame from ever going on.
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, DirectorRunsWorkAtTheStartOfAFrameAndHoldsItWhileStopped) {
    engine::Director& director = engine::Director::shared();
    // A value the counter does not have here, so the 0 below proves that the task ran.
    uint64_t framesSeen = 99;
    queue.post([&] { framesSeen = director.frameCount(); });
    director.step(1.0f / 60);
    EXPECT_EQ(framesSeen, 0u) << "posted work runs before the frame begins";

    int runs = 0;
    director.stopAnimation();
    queue.post([&] { ++runs; });
    director.step(1.0f / 60);
    EXPECT_EQ(runs, 0);
    director.startAnimation();
    director.step(1.0f / 60);
    EXPECT_EQ(runs, 1);

    queue.post([&] { ++runs; });
    // Drops the waiting task: runs stays at 1 after the next step.
    director.reset();
    EXPECT_EQ(queue.pendingCount(), 0u);
    director.step(1.0f / 60);
    EXPECT_EQ(runs, 1);
}

}  // namespace
