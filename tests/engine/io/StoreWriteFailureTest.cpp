// Flushes that cannot write: the old file stays, the values stay in memory,
// nothing is left behind, and a flush after the cause is gone succeeds.
// Each case runs in a child process, since it changes process-wide limits or
// the effective user.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "engine/io/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

// Runs body in a forked child; returns what it reports ("" when all held).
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
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report += " (the child ended with status " + std::to_string(status) + ")";
    }
    return report;
}

struct WriteBlock {
    const char* name;
    // Makes writes in the folder fail; returns "" or why it could not.
    std::function<std::string(const std::string& folder)> block;
    std::function<std::string(const std::string& folder)> unblock;
};

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

const WriteBlock kBlocks[] = {
    {"disk full (file size limit)",
     [](const std::string&) {
         signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 4096;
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
         if (getuid() == 0 && seteuid(0) != 0) return errnoText("seteuid back");
         return chmod(folder.c_str(), 0755) == 0 ? "" : errnoText("chmod back");
     }},
    // The rename of the old file to the backup fails after the new file is written.
    {"backup name taken by a folder",
     [](const std::string& folder) {
         std::string backup = folder + "/savedata.kvs.bak";
         if (std::remove(backup.c_str()) != 0) return errnoText("remove backup");
         if (mkdir(backup.c_str(), 0755) != 0) return errnoText("mkdir");
         testutil::TempFolder::writeBytes(backup + "/occupant", "x");
         return std::string();
     },
     [](const std::string& folder) {
         std::string backup = folder + "/savedata.kvs.bak";
         std::remove((backup + "/occupant").c_str());
         return rmdir(backup.c_str()) == 0 ? "" : errnoText("rmdir");
     }},
};

std::string hasTemporaryFile(const testutil::TempFolder& folder) {
    for (const auto& name : folder.entries()) {
        if (name.find(".tmp") != std::string::npos) return "left behind: " + name + "; ";
    }
    return {};
}

std::string tryBlockedFlush(const testutil::TempFolder& folder, const WriteBlock& how) {
    const std::string mainPath = folder.file("savedata.kvs");
    const std::string big(20000, 'h');
    KeyValueStore store(folder.path());
    store.load();
    const std::string before = testutil::TempFolder::readBytes(mainPath);
    store.setInt("stage", 3);
    store.setString("big", big);

    std::string problems = how.block(folder.path());
    if (!problems.empty()) return "cannot block writes: " + problems;
    if (store.flush()) problems += "the flush reported success; ";
    if (store.lastError().empty()) problems += "no error given; ";
    if (store.getInt("stage") != 3 || store.getString("big") != big) {
        problems += "values lost from memory; ";
    }
    if (testutil::TempFolder::readBytes(mainPath) != before) problems += "the old file changed; ";
    problems += hasTemporaryFile(folder);

    std::string unblocked = how.unblock(folder.path());
    if (!unblocked.empty()) return problems + "cannot unblock: " + unblocked;
    if (!store.flush()) problems += "the later flush failed: " + store.lastError() + "; ";
    return problems;
}

TEST(StoreWriteFailureTest, FailedFlushKeepsOldFileAndValuesAndLaterFlushSucceeds) {
    for (const WriteBlock& how : kBlocks) {
        testutil::TempFolder folder;
        {
            KeyValueStore store(folder.path());
            store.load();
            store.setInt("stage", 1);
            ASSERT_TRUE(store.flush()) << store.lastError();
            store.setInt("stage", 2);
            ASSERT_TRUE(store.flush()) << store.lastError();
        }
        EXPECT_EQ(runInChild([&] { return tryBlockedFlush(folder, how); }), "") << how.name;

        KeyValueStore reloaded(folder.path());
        EXPECT_EQ(reloaded.load(), KeyValueStore::LoadResult::Loaded) << how.name;
        EXPECT_EQ(reloaded.getInt("stage"), 3) << how.name;
        EXPECT_EQ(reloaded.getString("big").size(), 20000u) << how.name;
        EXPECT_EQ(hasTemporaryFile(folder), "") << how.name;
    }
}

// A damaged main file found in a folder where it cannot be moved: the store
// says so, and refuses to flush over it until it can be kept aside.
std::string tryFlushOverStuckDamage(const testutil::TempFolder& folder,
                                    const WriteBlock& readOnly) {
    const std::string mainPath = folder.file("savedata.kvs");
    std::string problems = readOnly.block(folder.path());
    if (!problems.empty()) return "cannot block writes: " + problems;
    KeyValueStore store(folder.path());
    if (store.load() != KeyValueStore::LoadResult::Recovered) problems += "not reported; ";
    if (store.getInt("stage") != 1) problems += "the backup was not used; ";
    store.setInt("stage", 7);
    if (store.flush()) problems += "flushed over the damaged file; ";
    if (testutil::TempFolder::readBytes(mainPath) != "damaged") problems += "damage touched; ";

    std::string unblocked = readOnly.unblock(folder.path());
    if (!unblocked.empty()) return problems + "cannot unblock: " + unblocked;
    if (!store.flush()) problems += "the later flush failed: " + store.lastError() + "; ";
    if (store.setAsideFiles().size() != 1 ||
        testutil::TempFolder::readBytes(store.setAsideFiles()[0]) != "damaged") {
        problems += "the damaged file was not kept aside after all; ";
    }
    return problems;
}

TEST(StoreWriteFailureTest, DamagedCopyThatCannotBeMovedIsNeverWrittenOver) {
    testutil::TempFolder folder;
    {
        KeyValueStore store(folder.path());
        store.load();
        store.setInt("stage", 1);
        ASSERT_TRUE(store.flush()) << store.lastError();
        store.setInt("stage", 2);
        ASSERT_TRUE(store.flush()) << store.lastError();
    }
    testutil::TempFolder::writeBytes(folder.file("savedata.kvs"), "damaged");
    const WriteBlock& readOnly = kBlocks[1];
    EXPECT_EQ(runInChild([&] { return tryFlushOverStuckDamage(folder, readOnly); }), "");

    KeyValueStore reloaded(folder.path());
    EXPECT_EQ(reloaded.load(), KeyValueStore::LoadResult::Loaded);
    EXPECT_EQ(reloaded.getInt("stage"), 7);
}

}  // namespace
