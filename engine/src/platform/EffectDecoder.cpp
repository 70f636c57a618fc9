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
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    changed_.notify_all();
}

std::optional<EffectDecoder::Result> EffectDecoder::take(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto found = results_.find(name);
    if (found == results_.end()) return std::nullopt;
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
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [name, result] : results_) {
        if (result && result->chunk) Mix_FreeChunk(result->chunk);
    }
    results_.clear();
    stopping_ = false;
}

void EffectDecoder::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Result result;
        SDL_RWops* rw = job.bytes.empty()
                            ? nullptr
                            : SDL_RWFromConstMem(job.bytes.data(), static_cast<int>(job.bytes.size()));
        result.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!result.chunk) result.error = rw ? Mix_GetError() : "empty file";
        lock.lock();
        results_[job.name] = std::move(result);
        changed_.notify_all();
    }
}

}  // namespace engine
