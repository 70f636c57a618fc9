/*
 * Takes the lock by polling a non-blocking flock, so a holder that hangs delays the caller for
 * about three seconds instead of forever. The constructor opens or creates the file and tries
 * until it wins or gives up; the destructor undoes whatever succeeded. One flag is shared by all
 * locks in the process, so only the first failure is logged.
 */
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
// Writers hold the lock for one write of a small file: a wait this long means something is wrong.
constexpr int kWaitMilliseconds = 3000;
constexpr int kPollMicroseconds = 2000;
bool reported = false;
}  // namespace

FileLock::FileLock(const std::string& lockPath) {
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (!reported)
            log("LOCK: cannot open \"%s\": %s; writing unlocked", lockPath.c_str(), std::strerror(errno));
        reported = true;
        return;
    }
    for (int waited = 0;; waited += kPollMicroseconds / 1000) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || waited >= kWaitMilliseconds) break;
        ::usleep(kPollMicroseconds);
    }
    // errno still holds the reason from the flock call that ended the loop.
    if (!reported) {
        log("LOCK: \"%s\" cannot be locked: %s; writing unlocked", lockPath.c_str(),
            errno == EWOULDBLOCK ? "another copy holds it too long" : std::strerror(errno));
    }
    reported = true;
}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    if (held_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace engine
