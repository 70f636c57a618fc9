/*
 * Turns queued file bytes into mixer chunks and hands each result over once. queue() adds a job
 * and an empty slot under its name, work() fills the slot, and take() waits for it and removes it.
 * One mutex guards the jobs, the slots and the stop flag.
 */
#include "EffectDecoder.h"

namespace engine {

EffectDecoder::~EffectDecoder() {
    stop();
}

void EffectDecoder::queue(const std::string& name, std::vector<unsigned char> bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_ || results_.count(name)) return;
    results_.emplace(name, std::nullopt);
    jobs_.push_back(Job{name, std::move(bytes)});
#ifndef __EMSCRIPTEN__
    // The worker starts with the first job, and again with the first one queued after a stop().
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
#endif  // a browser build has no threads: take() decodes each file on its first play
    changed_.notify_all();
}

std::optional<EffectDecoder::Result> EffectDecoder::take(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto found = results_.find(name);
    if (found == results_.end()) return std::nullopt;
    if (!worker_.joinable() && !found->second) {
        // No worker: decode the file here, on the caller's thread.
        for (auto job = jobs_.begin(); job != jobs_.end(); ++job) {
            if (job->name != name) continue;
            found->second = decode(*job);
            jobs_.erase(job);
            break;
        }
    }
    changed_.wait(lock, [&] { return found->second.has_value(); });
    std::optional<Result> result = std::move(found->second);
    results_.erase(found);
    return result;
}

void EffectDecoder::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        changed_.notify_all();
    }
    // The lock is released before joining, because the worker needs it to store its last result
    // and see the flag.
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [name, result] : results_) {
        if (result && result->chunk) Mix_FreeChunk(result->chunk);
    }
    results_.clear();
    // Clearing the flag lets queue() accept files again.
    stopping_ = false;
}

EffectDecoder::Result EffectDecoder::decode(const Job& job) {
    Result result;
    SDL_RWops* rw = job.bytes.empty()
                        ? nullptr
                        : SDL_RWFromConstMem(job.bytes.data(), static_cast<int>(job.bytes.size()));
    result.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    // SDL keeps errors per thread, so the text is copied on the thread that decoded.
    if (!result.chunk) result.error = rw ? Mix_GetError() : "empty file";
    return result;
}

void EffectDecoder::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Decoding runs unlocked, so queue() does not wait for it.
        lock.unlock();
        Result result = decode(job);
        lock.lock();
        results_[job.name] = std::move(result);
        changed_.notify_all();
    }
}

}  // namespace engine
