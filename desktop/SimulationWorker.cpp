#include "desktop/SimulationWorker.h"

#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace desktop {

namespace {

// What a worker sends back for one battle.
struct Result {
    uint64_t index = 0;
    BattleRecord record;
};
static_assert(std::is_trivially_copyable_v<Result>);
// One write of at most PIPE_BUF bytes reaches the reader whole.
static_assert(sizeof(Result) <= PIPE_BUF);

bool writeAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Reads exactly `size` bytes; false at the end of the stream or on an error.
bool readAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

struct Worker {
    pid_t pid = -1;
    int jobs = -1;     // the parent writes battle numbers here
    int results = -1;  // and reads records here
    std::optional<size_t> playing;
};

// The worker's life: battle numbers in, records out, until its job pipe closes.
[[noreturn]] void serve(int jobs, int results, const PlayBattle& play) {
    uint64_t index = 0;
    while (readAll(jobs, &index, sizeof index)) {
        Result result;
        result.index = index;
        result.record = play(static_cast<size_t>(index));
        if (!writeAll(results, &result, sizeof result)) break;
    }
    // Nothing of the parent's (buffered output, static objects) is run twice.
    ::_exit(0);
}

Worker startWorker(const PlayBattle& play, const std::vector<Worker>& others) {
    int jobs[2], results[2];
    if (::pipe(jobs) != 0) throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
    if (::pipe(results) != 0) {
        ::close(jobs[0]);
        ::close(jobs[1]);
        throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
    }
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
    if (pid == 0) {
        ::close(jobs[1]);
        ::close(results[0]);
        // The other workers' pipes stay the parent's: a worker that held
        // them would keep a dead sibling's pipe open.
        for (const Worker& other : others) {
            if (other.jobs >= 0) ::close(other.jobs);
            if (other.results >= 0) ::close(other.results);
        }
        serve(jobs[0], results[1], play);
    }
    ::close(jobs[0]);
    ::close(results[1]);
    return {pid, jobs[1], results[0], std::nullopt};
}

std::string exitReason(int status) {
    if (WIFSIGNALED(status)) {
        const char* name = ::strsignal(WTERMSIG(status));
        return "signal " + std::to_string(WTERMSIG(status)) + (name ? std::string(" (") + name + ")" : "");
    }
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    return "an unknown end";
}

// Closes the worker's pipes and waits for it; how it ended.
std::string stopWorker(Worker& worker) {
    if (worker.jobs >= 0) ::close(worker.jobs);
    if (worker.results >= 0) ::close(worker.results);
    worker.jobs = worker.results = -1;
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {}
    return exitReason(status);
}

}  // namespace

void runWorkers(size_t count, int workers, const PlayBattle& play, const std::function<BattleRecord(size_t)>& crashedRecord,
                const BattleDone& done, const WorkerDied& died) {
    if (count == 0) return;
    // A worker that dies must not take the parent with it when it writes to a closed pipe.
    ::signal(SIGPIPE, SIG_IGN);
    const size_t poolSize = std::min(count, static_cast<size_t>(std::max(1, workers)));
    std::vector<Worker> pool;
    size_t next = 0;
    size_t finished = 0;

    auto handOut = [&](Worker& worker) {
        if (next >= count) return;
        uint64_t index = next;
        if (!writeAll(worker.jobs, &index, sizeof index)) return;
        worker.playing = next++;
    };
    for (size_t i = 0; i < poolSize; ++i) {
        pool.push_back(startWorker(play, pool));
        handOut(pool.back());
    }
    while (finished < count) {
        std::vector<pollfd> waiting;
        for (const Worker& worker : pool) waiting.push_back({worker.results, POLLIN, 0});
        if (::poll(waiting.data(), waiting.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("cannot wait for the workers: ") + std::strerror(errno));
        }
        for (size_t i = 0; i < pool.size(); ++i) {
            if (waiting[i].revents == 0) continue;
            Worker& worker = pool[i];
            Result result;
            if (worker.playing && readAll(worker.results, &result, sizeof result) && result.index == *worker.playing) {
                worker.playing.reset();
                ++finished;
                done(static_cast<size_t>(result.index), result.record);
                handOut(worker);
                continue;
            }
            // The worker died, or sent what it was not asked for.
            std::optional<size_t> lost = worker.playing;
            const std::string why = stopWorker(worker);
            if (lost) {
                ++finished;
                died(*lost, why);
                done(*lost, crashedRecord(*lost));
            }
            if (next < count) {
                worker = startWorker(play, pool);
                handOut(worker);
            } else {
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
                break;  // `waiting` no longer matches the pool
            }
        }
    }
    for (Worker& worker : pool) stopWorker(worker);
}

}  // namespace desktop
