/*
 * Forks test bodies into child processes and supplies pairs of functions that stop writes and
 * allow them again. A body calls block, checks the failure, then calls unblock and retries. Limits
 * and user ids changed this way end with the child, but changes to the folder stay on disk, so
 * unblock has to undo them.
 */
#include "WriteBlocks.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "TempFolder.h"

namespace testutil {
namespace {

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Smaller than any store a game writes, so the first write past it fails.
constexpr rlim_t kFileSizeLimit = 256;

}  // namespace

std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(fds[0]);
        std::string report = body();
        ssize_t unused = write(fds[1], report.data(), report.size());
        (void)unused;
        // Skips destructors and exit handlers, which would otherwise act on the parent's folders
        // and test state.
        _exit(0);
    }
    // Without this the parent would hold a write end itself and the read loop would never see the
    // end of the pipe.
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, size_t(n));
    // The pipe is drained before waiting; a child blocked on a full pipe could not exit.
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // This is the raw wait status: on Linux, exit code 1 shows as 256.
        report += " (the child ended with status " + std::to_string(status) + ")";
    }
    return report;
}

const std::vector<WriteBlock>& writeBlocks() {
    static const std::vector<WriteBlock> blocks = {
        {"disk full (file size limit)",
         [](const std::string&) {
             // The default action of SIGXFSZ kills the process; when it is ignored, write fails
             // with EFBIG instead.
             signal(SIGXFSZ, SIG_IGN);
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             // Only the soft limit drops, so unblock can raise it again without privileges.
             limit.rlim_cur = kFileSizeLimit;
             return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : errnoText("setrlimit");
         },
         [](const std::string&) {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : errnoText("setrlimit");
         }},
        // Root writes through any mode bits, so a root test drops to an ordinary
        // user (effective id only, to come back) before the folder is read-only to it.
        {"read-only folder",
         [](const std::string& folder) {
             if (chmod(folder.c_str(), 0555) != 0) return errnoText("chmod");
             if (geteuid() == 0 && seteuid(65534) != 0) return errnoText("seteuid");
             return std::string();
         },
         [](const std::string& folder) {
             // Root must come back first, because the ordinary user does not own the folder and
             // could not chmod it.
             if (getuid() == 0 && seteuid(0) != 0) return errnoText("seteuid back");
             return chmod(folder.c_str(), 0755) == 0 ? "" : errnoText("chmod back");
         }},
        {"backup name taken by a folder",
         [](const std::string& folder) {
             std::string backup = folder + "/savedata.kvs.bak";
             if (std::remove(backup.c_str()) != 0) return errnoText("remove backup");
             if (mkdir(backup.c_str(), 0755) != 0) return errnoText("mkdir");
             // Keeps the folder from being empty, so a plain remove cannot clear the name.
             TempFolder::writeBytes(backup + "/occupant", "x");
             return std::string();
         },
         [](const std::string& folder) {
             std::string backup = folder + "/savedata.kvs.bak";
             std::remove((backup + "/occupant").c_str());
             return rmdir(backup.c_str()) == 0 ? "" : errnoText("rmdir");
         }},
    };
    return blocks;
}

std::vector<WriteBlock> diskBlocks() { return {writeBlocks()[0], writeBlocks()[1]}; }

}  // namespace testutil
