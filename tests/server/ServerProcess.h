/*
 * Starts child processes with posix_spawn and reads what they write through pipes. runProgram
 * serves commands that end by themselves: it feeds them input and returns both outputs with the
 * exit code. ServerProcess holds a child that keeps running: its constructor returns once the log
 * names the port, or after a failure or 30 seconds, so callers check port() for 0. No thread reads
 * the log in the background; readLog drains it when the constructor, log() or stop() runs.
 */
#pragma once
// The real kelvara-server as a child process for the tests: started on a free loopback port
// with a data folder of the test's own, its log collected, stopped with SIGTERM.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace server_test {

// exitCode stays -1 when a pipe or the spawn failed or a signal ended the child; a normal exit
// gives 0 to 255.
struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads both pipes until the child closes them; `input` goes to standard input first.
inline ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input = {})
{
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // These run in the child after the copies onto 0, 1 and 2. A child that kept in[1] would hold
    // its own standard input open and never see its end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held out[1] or err[1], the reads below would never report the end of the
    // output.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    ProgramRun run;
    if (spawned == 0) {
        [[maybe_unused]] const auto written = write(in[1], input.data(), input.size());
    }
    close(in[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    while (spawned == 0 && open > 0 && poll(fds, 2, 60000) > 0) {
        for (int i = 0; i < 2; ++i) {
            // A pipe closed with nothing left in it may report POLLHUP alone; without that flag
            // the loop would not notice the end.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    for (const auto& fd : fds) {
        if (fd.fd >= 0) {
            close(fd.fd);
        }
    }
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

class ServerProcess
{
public:
    // `args` follow the program path; "--listen 127.0.0.1:0" is added.
    explicit ServerProcess(const std::string& program, std::vector<std::string> args,
                           const std::vector<std::string>& prefix = {})
    {
        std::vector<std::string> all = prefix;
        all.push_back(program);
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("--listen");
        all.push_back("127.0.0.1:0");
        int err[2];
        if (pipe(err) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        posix_spawn_file_actions_addclose(&actions, err[1]);
        std::vector<char*> argv;
        for (const auto& arg : all) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            // A failed spawn leaves pid_ undefined; -1 skips the wait for the port and makes
            // stop() return at once.
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(err[1]);
        log_ = err[0];
        // readLog reads until nothing is left; on a blocking pipe that last read would hang for as
        // long as the server stays silent.
        fcntl(log_, F_SETFL, O_NONBLOCK);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (pid_ > 0 && port_ == 0 && std::chrono::steady_clock::now() < deadline) {
            if (!readLog(200)) {
                break;
            }
            const auto at = logText_.find("listening on ");
            const auto end = logText_.find('\n', at);
            if (at != std::string::npos && end != std::string::npos) {
                const std::string address = logText_.substr(at + 13, end - at - 13);
                port_ = std::atoi(address.substr(address.rfind(':') + 1).c_str());
            }
        }
    }

    ~ServerProcess() { stop(); }

    int port() const { return port_; }

    // SIGTERM, then the exit code (-1 when it did not exit by itself within 30 s).
    int stop()
    {
        if (pid_ <= 0) {
            return exitCode_;
        }
        kill(pid_, SIGTERM);
        int status = 0;
        // 300 rounds of 100 ms make the 30 s. Each round drains the log, since a server blocked on
        // a full pipe could not exit.
        for (int i = 0; i < 300; ++i) {
            readLog(0);
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                pid_ = -1;
                break;
            }
            usleep(100000);
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        // Picks up what was written between the last round and the exit, so it has to come before
        // the close.
        readLog(0);
        close(log_);
        return exitCode_;
    }

    // Everything the server has written to standard error so far.
    const std::string& log()
    {
        // After stop() the descriptor is closed and its number may belong to another file, so only
        // the collected text is returned.
        if (pid_ > 0) {
            readLog(0);
        }
        return logText_;
    }

private:
    // False once the pipe is closed.
    bool readLog(int waitMs)
    {
        // Waits at most waitMs for the first bytes, then takes all there is. A timeout counts as
        // still open, as does the read error of an empty non-blocking pipe.
        pollfd fd{log_, POLLIN, 0};
        if (poll(&fd, 1, waitMs) <= 0) {
            return true;
        }
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(log_, buffer, sizeof buffer);
            if (n == 0) {
                return false;
            }
            if (n < 0) {
                return true;
            }
            logText_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int log_ = -1;
    int port_ = 0;
    int exitCode_ = -1;
    std::string logText_;
};

} // namespace server_test
