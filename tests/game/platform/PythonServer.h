// A Python program run beside a test: the promo server of tools/promo or the
// test's own hostile server, started on 127.0.0.1 on a free port (each prints
// "listening on http://<host>/api/vesprin" once it listens) and stopped by
// its process id when the test ends.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kk::testing {

class PythonServer {
public:
    PythonServer() = default;
    ~PythonServer();
    PythonServer(const PythonServer&) = delete;
    PythonServer& operator=(const PythonServer&) = delete;

    // Runs the script and waits (10 s at most) for the line it prints once
    // it listens; false, with the reason in error(), when it does not come.
    bool start(const std::string& script, const std::vector<std::string>& args);
    void stop();
    // "127.0.0.1:<port>".
    const std::string& host() const { return host_; }
    const std::string& error() const { return error_; }

    // Runs a script to its end; its exit status, -1 when it did not run.
    static int run(const std::string& script, const std::vector<std::string>& args);
    // A script under the repository's root.
    static std::string inTree(const std::string& path);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string host_;
    std::string error_;
};

}  // namespace kk::testing
