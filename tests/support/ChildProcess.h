// A program run beside a test that the test may kill with SIGKILL at any
// moment, as a phone ends an app without warning: its stdout and stderr go
// to a log file (appended, so the lives of one run read in order).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace kk::testing {

class ChildProcess {
public:
    // Starts `program` with `args` in this process's environment plus
    // `extraEnvironment` ("NAME=value" each).
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& extraEnvironment, const std::string& log);
    // Kills a child still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool spawned() const { return pid_ > 0; }
    // Waits up to `limit`; true when the child ended by itself, with its status.
    bool waitFor(std::chrono::milliseconds limit, int& status);
    void kill();
    // Asks the child to end (SIGTERM), so that it cleans up after itself, and waits.
    void terminate();

    // This test program, to run one of its own tests as the child.
    static std::string self();

private:
    void end(int signal);
    pid_t pid_ = -1;
};

}  // namespace kk::testing
