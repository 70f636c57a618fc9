#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Decodes sound effects on a worker thread, so start-up does not wait for them and the first play
// of each finds it ready. The worker only turns file bytes into mixer chunks: files are read, and
// every log line written, by the caller on the main thread. A browser build has no threads: there
// each file is decoded by take(), on its first play.
class EffectDecoder {
  public:
    // What the worker made of one file: a chunk, or the decoder's complaint.
    struct Result {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };

    EffectDecoder() = default;
    ~EffectDecoder();
    EffectDecoder(const EffectDecoder&) = delete;
    EffectDecoder& operator=(const EffectDecoder&) = delete;

    // Queues a file's bytes for decoding under its name (a name already queued is ignored).
    void queue(const std::string& name, std::vector<unsigned char> bytes);
    // Takes the result for a queued name, waiting while the worker is still on it; nullopt when the
    // name was never queued (or was taken before). The caller owns the chunk.
    std::optional<Result> take(const std::string& name);
    // Stops the worker after the file it is on and frees every result not taken.
    void stop();

  private:
    struct Job {
        std::string name;
        std::vector<unsigned char> bytes;
    };
    void work();
    // Turns one file's bytes into a chunk (the worker's job, or take()'s where no worker runs).
    static Result decode(const Job& job);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::map<std::string, std::optional<Result>> results_;  // empty while queued or being decoded
    std::thread worker_;
    bool stopping_ = false;
};

}  // namespace engine
