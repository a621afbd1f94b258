// A process killed at random moments while it flushes: every reload must see
// the last acknowledged generation or a newer one, whole and consistent.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/io/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

constexpr int kKills = 250;
constexpr int kBulkKeys = 40;
constexpr int32_t kReady = -1;  // the child's first message: loaded, about to flush

std::string bulkKey(int i) { return "bulk " + std::to_string(i); }

void fillGeneration(KeyValueStore& store, int32_t n) {
    store.setInt("gen", n);
    for (int i = 0; i < kBulkKeys; ++i) store.setInt(bulkKey(i), n);
    store.setString("text", std::string(size_t(200 + n % 300), char('a' + n % 26)));
}

// How long one flush takes on this disk and build, so that the kills spread
// over a few flushes whether the build is optimised or sanitised.
std::chrono::microseconds medianFlushTime() {
    testutil::TempFolder folder;
    KeyValueStore store(folder.path());
    store.load();
    std::vector<std::chrono::microseconds> times;
    for (int32_t n = 1; n <= 9; ++n) {
        fillGeneration(store, n);
        auto start = std::chrono::steady_clock::now();
        store.flush();
        times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The child: commits generation after generation, reporting each one through
// the pipe only once flush() has said it is durable.
[[noreturn]] void commitForever(const std::string& folder, int ackPipe) {
    KeyValueStore store(folder);
    store.load();
    int32_t n = store.getInt("gen");
    const int32_t ready = kReady;
    if (write(ackPipe, &ready, sizeof ready) != sizeof ready) _exit(3);
    for (;;) {
        fillGeneration(store, ++n);
        if (!store.flush()) _exit(2);
        if (write(ackPipe, &n, sizeof n) != sizeof n) _exit(3);
    }
}

// Every acknowledgement the child got out before it died; 0 when none.
int32_t lastAcknowledged(int ackPipe) {
    int32_t last = 0;
    int32_t n = 0;
    while (read(ackPipe, &n, sizeof n) == sizeof n) last = std::max(last, n);
    return last;
}

TEST(StoreCrashTest, KilledFlushesNeverLoseAnAcknowledgedGeneration) {
    testutil::TempFolder folder;
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    const auto flushTime = medianFlushTime();
    std::uniform_int_distribution<long> delay(0, 4 * std::max<long>(flushTime.count(), 50));
    SCOPED_TRACE("seed " + std::to_string(seed));

    int32_t acknowledged = 0;
    int killsAfterUnacknowledgedRename = 0;
    int killsWithMainMissing = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            commitForever(folder.path(), fds[1]);
        }
        close(fds[1]);
        int32_t ready = 0;
        ASSERT_EQ(read(fds[0], &ready, sizeof ready), ssize_t(sizeof ready));
        ASSERT_EQ(ready, kReady);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the committer failed on its own, status " << status;
        int32_t last = lastAcknowledged(fds[0]);
        close(fds[0]);
        if (last > 0) acknowledged = last;

        if (access(folder.file("savedata.kvs").c_str(), F_OK) != 0) ++killsWithMainMissing;
        KeyValueStore store(folder.path());
        KeyValueStore::LoadResult result = store.load();
        ASSERT_FALSE(store.recovered()) << "kill " << kill << ": " << store.lastError();
        int32_t gen = store.getInt("gen");
        if (acknowledged > 0) {
            ASSERT_EQ(result, KeyValueStore::LoadResult::Loaded);
        }
        ASSERT_GE(gen, acknowledged) << "kill " << kill << " lost an acknowledged flush";
        if (gen == 0) {
            // Killed before its first flush: nothing was ever written.
            ASSERT_EQ(store.size(), 0u) << "kill " << kill;
            continue;
        }
        for (int i = 0; i < kBulkKeys; ++i) {
            ASSERT_EQ(store.getInt(bulkKey(i), -1), gen) << "kill " << kill << ": a mixed state";
        }
        ASSERT_EQ(store.getString("text").size(), size_t(200 + gen % 300)) << "kill " << kill;
        if (gen > acknowledged) ++killsAfterUnacknowledgedRename;
        acknowledged = gen;  // what the next child starts from is now on disk
    }
    RecordProperty("median_flush_microseconds", int(flushTime.count()));
    RecordProperty("acknowledged_generations", acknowledged);
    RecordProperty("kills_after_an_unacknowledged_rename", killsAfterUnacknowledgedRename);
    RecordProperty("kills_between_the_renames", killsWithMainMissing);
    EXPECT_GT(acknowledged, kKills / 4) << "the kills came too early to test many flushes";
}

}  // namespace
