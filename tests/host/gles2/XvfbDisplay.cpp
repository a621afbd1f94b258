#include "tests/host/gles2/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace kk::testing {
namespace {

// Long enough for a loaded machine; a server that is up answers in well under a second.
constexpr int kStartTimeoutMs = 30'000;

std::string readWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

XvfbDisplay::XvfbDisplay(pid_t pid, std::string name, std::string log)
    : pid_(pid), name_(std::move(name)), log_(std::move(log)) {}

XvfbDisplay::~XvfbDisplay() {
    stop(pid_);
    std::error_code ignored;
    std::filesystem::remove(log_, ignored);
}

std::unique_ptr<XvfbDisplay> XvfbDisplay::start(int width, int height, std::string& error) {
    // The server writes its display number to the pipe once it takes clients
    // (-displayfd), so there is neither a number to guess nor a wait to time.
    int ready[2];
    if (pipe(ready) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    const std::string log =
        (std::filesystem::temp_directory_path() / ("kk-xvfb-" + std::to_string(getpid()) + ".log"))
            .string();
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd,    "-screen", "0",
                                     screen, "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        error = std::string("cannot start Xvfb: ") + std::strerror(spawned);
        return nullptr;
    }

    std::string number;
    for (;;) {
        pollfd wait{ready[0], POLLIN, 0};
        const int polled = poll(&wait, 1, kStartTimeoutMs);
        if (polled < 0 && errno == EINTR) continue;
        char c = 0;
        if (polled <= 0 || read(ready[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        stop(pid);
        error = "Xvfb did not start:\n" + readWhole(log);
        std::filesystem::remove(log);
        return nullptr;
    }
    return std::unique_ptr<XvfbDisplay>(new XvfbDisplay(pid, ":" + number, log));
}

}  // namespace kk::testing
