#pragma once

#include <string>

namespace engine {

// An advisory lock on a file, held for the lifetime of the object: every copy of the game that
// writes one store takes the same lock file first, so their writes never interleave. A lock that
// cannot be had within a short wait (a copy hanging while holding it, a file system without locks)
// is logged once and the holder goes on unlocked: a write then may lose a race, but every file
// stays whole, since each writer still swaps in its own complete file.
class FileLock {
  public:
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // True when the lock is held.
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace engine
