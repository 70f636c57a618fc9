#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/MainThreadQueue.h"

namespace {

class MainThreadQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Director::shared().reset(); }
    void TearDown() override { engine::Director::shared().reset(); }
    engine::MainThreadQueue& queue = engine::MainThreadQueue::shared();
};

TEST_F(MainThreadQueueTest, WorkFromManyThreadsRunsOnTheCallingThreadInPostOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<int> seen[kThreads];
    std::vector<std::thread> senders;
    std::atomic<int> wrongThread{0};
    const std::thread::id mainThread = std::this_thread::get_id();
    for (int t = 0; t < kThreads; ++t) {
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
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadQueueTest, WorkPostedByATaskWaitsForTheNextRound) {
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, DirectorRunsWorkAtTheStartOfAFrameAndHoldsItWhileStopped) {
    engine::Director& director = engine::Director::shared();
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
    director.reset();
    EXPECT_EQ(queue.pendingCount(), 0u);
    director.step(1.0f / 60);
    EXPECT_EQ(runs, 1);
}

}  // namespace
