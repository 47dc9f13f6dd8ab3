// Running zembrilote-rooms through the shell.
#include "tests/support/rooms_tool_run.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace zem::testing {

// Runs the tool either to its end in one call, with its output collected through files, or as a
// child process that a test can watch and signal. For the second way the constructor forks and
// keeps the reading ends of two pipes. readSome moves what arrives into run_, and waitForError and
// finish call it until their condition holds. Once finish has reaped the child it clears pid_,
// which leaves the destructor nothing to kill.
ToolRun runRoomsTool(const std::string& args, const ScratchFolder& folder) {
    const std::string out = folder.path("stdout.txt"), err = folder.path("stderr.txt");
    const std::string command =
        std::string(ZEMBRILOTE_BUILD_DIR) + "/tools/zembrilote-rooms " + args + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    ToolRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFileText(out);
    run.err = readFileText(err);
    return run;
}

RunningTool::RunningTool(const std::vector<std::string>& args) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    const std::string tool = std::string(ZEMBRILOTE_BUILD_DIR) + "/tools/zembrilote-rooms";
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        execv(tool.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent held a writing end, its reads would not see the end of the output.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
}

RunningTool::~RunningTool() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
}

bool RunningTool::readSome(int timeoutMs) {
    // Whether a pipe is still open afterwards; a quiet one is waited on.
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) > 0) {
        for (int k = 0; k < 2; ++k) {
            // A closed pipe has descriptor -1, which poll ignores.
            if (fds[k].fd < 0 || (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                (k == 0 ? run_.out : run_.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[k].fd);
                (k == 0 ? out_ : err_) = -1;
            }
        }
    }
    return out_ >= 0 || err_ >= 0;
}

bool RunningTool::waitForError(const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (run_.err.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > until) return false;
        // The read that closed the last pipe round may also have brought the text, so it is
        // searched once more.
        if (!readSome(100)) return run_.err.find(text) != std::string::npos;
    }
    return true;
}

void RunningTool::signal(int number) {
    if (pid_ > 0) kill(pid_, number);
}

ToolRun RunningTool::finish(long& peakKb) {
    // Both pipes are drained before the wait, since a child blocked on a full pipe would not exit.
    while (readSome(1000)) {
    }
    int status = 0;
    rusage usage{};
    peakKb = 0;
    if (pid_ > 0 && wait4(pid_, &status, 0, &usage) == pid_) {
        run_.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        peakKb = usage.ru_maxrss;
        pid_ = -1;
    }
    return run_;
}

}  // namespace zem::testing
