#include "tests/game/platform/PythonServer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace kk::testing {

namespace {

constexpr int kStartSeconds = 10;
constexpr const char* kListening = "listening on http://";

std::vector<char*> argv(std::vector<std::string>& words) {
    std::vector<char*> out;
    for (std::string& w : words) out.push_back(w.data());
    out.push_back(nullptr);
    return out;
}

pid_t spawn(const std::string& script, const std::vector<std::string>& args, int stdoutFd) {
    std::vector<std::string> words{KK_PYTHON, "-u", script};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> v = argv(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, KK_PYTHON, &actions, nullptr, v.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

}  // namespace

std::string PythonServer::inTree(const std::string& path) {
    return std::string(KK_RESOURCE_ROOT) + "/" + path;
}

int PythonServer::run(const std::string& script, const std::vector<std::string>& args) {
    const pid_t pid = spawn(script, args, -1);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PythonServer::start(const std::string& script, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error_ = "no pipe";
        return false;
    }
    pid_ = spawn(script, args, pipeFds[1]);
    close(pipeFds[1]);
    output_ = pipeFds[0];
    if (pid_ < 0) {
        error_ = "could not run " KK_PYTHON;
        return false;
    }
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{output_, POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            error_ = "no \"listening\" line from " + script + " within 10 s: " + line;
            return false;
        }
        char chunk[256];
        const ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0) {
            error_ = script + " ended before it listened: " + line;
            return false;
        }
        line.append(chunk, static_cast<size_t>(got));
    }
    const size_t at = line.find(kListening);
    const size_t end = at == std::string::npos ? at : line.find('/', at + strlen(kListening));
    if (end == std::string::npos) {
        error_ = "unexpected first line: " + line;
        return false;
    }
    host_ = line.substr(at + strlen(kListening), end - at - strlen(kListening));
    return true;
}

void PythonServer::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (output_ >= 0) {
        close(output_);
        output_ = -1;
    }
}

PythonServer::~PythonServer() { stop(); }

}  // namespace kk::testing
