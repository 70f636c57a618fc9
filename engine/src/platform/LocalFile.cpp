/*
 * Reads a whole small file into memory, refusing what is not a regular file or is over the
 * caller's limit. Checks are made on the open descriptor, not on the path, so they hold for the
 * very file that is then read. Each failure closes the descriptor and returns an outcome with a
 * phrase that can follow the file's name in a message.
 */
#include "engine/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
LocalFile::Result failed(LocalFile::Outcome outcome, std::string problem) {
    LocalFile::Result result;
    result.outcome = outcome;
    result.problem = std::move(problem);
    return result;
}
}  // namespace

LocalFile::Result LocalFile::read(const std::string& path, size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return failed(Outcome::Missing, "does not exist");
        return failed(Outcome::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return failed(Outcome::Unreadable, std::string("cannot be read: ") + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(Outcome::Refused, S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file");
    }
    // Checked before the buffer is sized, so a huge file costs no memory.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        return failed(Outcome::Refused, "is " + std::to_string(static_cast<long long>(info.st_size)) +
                                            " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    }
    Result result;
    result.outcome = Outcome::Read;
    // One byte more than the stated size: a file that grows meanwhile is caught, not read on.
    result.text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t done = 0;
    while (done < result.text.size()) {
        const ssize_t n = ::read(fd, result.text.data() + done, result.text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed(Outcome::Unreadable, std::string("cannot be read: ") + std::strerror(error));
        }
        // End of file. A file that shrank meanwhile ends early and is returned with the bytes it
        // gave.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // With a stated size of 10 the buffer holds 11 bytes; filling the eleventh proves the file
    // grew.
    if (done > static_cast<size_t>(info.st_size)) {
        return failed(Outcome::Refused, "grew while it was read");
    }
    // Drops the spare byte, and whatever a shrunken file left unfilled.
    result.text.resize(done);
    return result;
}

}  // namespace engine
