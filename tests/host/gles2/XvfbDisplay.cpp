#include "tests/host/gles2/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

// The Xvfb program on PATH, or empty.
std::string findXvfb() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path program = std::filesystem::path(folder) / "Xvfb";
        if (access(program.c_str(), X_OK) == 0) return program.string();
    }
    return {};
}

// The display number the server writes to `fd` once it takes clients, or empty.
std::string readDisplayNumber(int fd) {
    std::string number;
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        const int polled = poll(&wait, 1, kStartTimeoutMs);
        if (polled < 0 && errno == EINTR) continue;
        char c = 0;
        if (polled <= 0 || read(fd, &c, 1) != 1 || c == '\n') return number;
        number += c;
    }
}

}  // namespace

XvfbDisplay::XvfbDisplay(std::unique_ptr<ChildProcess> server, std::string name, std::string log)
    : server_(std::move(server)), name_(std::move(name)), log_(std::move(log)) {}

XvfbDisplay::~XvfbDisplay() {
    server_->terminate();
    std::error_code ignored;
    std::filesystem::remove(log_, ignored);
}

std::unique_ptr<XvfbDisplay> XvfbDisplay::start(int width, int height, std::string& error) {
    const std::string program = findXvfb();
    if (program.empty()) {
        error = "no Xvfb on PATH (the set-up installs the package xvfb)";
        return nullptr;
    }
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
    std::filesystem::remove(log);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    auto server = std::make_unique<ChildProcess>(
        program,
        std::vector<std::string>{"-displayfd", std::to_string(ready[1]), "-screen", "0", screen,
                                 "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, log);
    close(ready[1]);
    const std::string number = server->spawned() ? readDisplayNumber(ready[0]) : "";
    close(ready[0]);
    if (number.empty()) {
        server->terminate();
        error = "Xvfb did not start:\n" + readWhole(log);
        std::filesystem::remove(log);
        return nullptr;
    }
    return std::unique_ptr<XvfbDisplay>(new XvfbDisplay(std::move(server), ":" + number, log));
}

}  // namespace kk::testing
