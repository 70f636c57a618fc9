/*
 * Splits numbered items over forked processes and gathers their text answers through one pipe per
 * worker. Each child computes its share and writes tagged lines, while the parent polls the open
 * pipes and then reaps the children. Answers are filed under their item number, so the order of
 * arrival does not matter. In a forked worker the work changes only that process's copy of memory;
 * with one job it runs in the caller and its side effects stay.
 */
#include "tools/WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/HeadlessStage.h"

namespace {

// The parent's view of one child: fd is the read end of its pipe, -1 once closed, and pending
// holds bytes that do not yet make a full line.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

// One write may take only part of the text, so the loop goes on from the bytes already done and
// retries after a signal.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// "item<TAB>answer" lines; answers never hold a line break.
void takeLines(Worker& worker, std::vector<std::string>& answers) {
    // A read can end in the middle of a line; the rest stays in pending until its line break
    // arrives.
    size_t end;
    while ((end = worker.pending.find('\n')) != std::string::npos) {
        const std::string line = worker.pending.substr(0, end);
        worker.pending.erase(0, end + 1);
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const int item = std::atoi(line.substr(0, tab).c_str());
        if (item >= 0 && item < static_cast<int>(answers.size())) answers[item] = line.substr(tab + 1);
    }
}

}  // namespace

std::vector<std::string> WorkerPool::run(int jobs, int count, const std::function<std::string(int)>& work,
                                         std::vector<std::string>& failures) {
    std::vector<std::string> answers(static_cast<size_t>(std::max(count, 0)));
    if (count <= 0) return answers;
    // Never more workers than items, so each one has at least one item to do.
    jobs = std::clamp(jobs, 1, count);
    if (jobs == 1) {
        for (int item = 0; item < count; ++item) answers[item] = work(item);
        return answers;
    }
    // A fork copies unflushed stdio buffers, and the same text could then be printed by both
    // parent and child.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> workers;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (::pipe(fds) != 0) {
            failures.push_back(std::string("cannot open a pipe to a worker: ") + std::strerror(errno));
            // Workers already started still run and are read below; the items of those not started
            // stay empty.
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            failures.push_back(std::string("cannot start a worker: ") + std::strerror(errno));
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // Read ends inherited from earlier workers are closed, or a pipe would still count as
            // having a reader after the parent closed its end.
            for (const Worker& other : workers) ::close(other.fd);
            bool ok = true;
            // With 3 jobs and 8 items, worker 1 does 1, 4 and 7. A failed write ends the share
            // early and gives exit status 1.
            for (int item = j; item < count && ok; item += jobs) {
                std::string answer = work(item);
                // A line break inside an answer would split it into two records.
                for (char& c : answer) c = c == '\n' ? ' ' : c;
                ok = writeAll(fds[1], std::to_string(item) + "\t" + answer + "\n");
            }
            ::close(fds[1]);
            HeadlessStage::finishProcess();
            // _exit does not flush stdio, so pending error text is pushed out first.
            std::fflush(stderr);
            ::_exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        // The parent's write end is closed by now: a copy left open here would keep read from ever
        // reporting end of file.
        workers.push_back({pid, fds[0], {}});
    }
    // Read every pipe as it fills, so no worker waits on a full one.
    size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> polls;
        // These pointers stay valid because workers no longer grows once reading has begun.
        std::vector<Worker*> owners;
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            polls.push_back({w.fd, POLLIN, 0});
            owners.push_back(&w);
        }
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            failures.push_back(std::string("lost the workers: ") + std::strerror(errno));
            break;
        }
        for (size_t i = 0; i < polls.size(); ++i) {
            // A hang-up is read too, since the pipe may still hold the worker's last lines; read
            // returns 0 when they are used up.
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *owners[i];
            char buffer[4096];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buffer, static_cast<size_t>(n));
            takeLines(w, answers);
        }
    }
    for (Worker& w : workers) {
        // Still open only if poll failed. Closing before the wait makes a worker blocked on a full
        // pipe fail its write, so waitpid does not hang on it.
        if (w.fd >= 0) ::close(w.fd);
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status)) {
            failures.push_back("worker " + std::to_string(w.pid) + " was killed by signal " +
                               std::to_string(WTERMSIG(status)));
        } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            failures.push_back("worker " + std::to_string(w.pid) + " ended with status " +
                               std::to_string(WEXITSTATUS(status)));
        }
    }
    return answers;
}
