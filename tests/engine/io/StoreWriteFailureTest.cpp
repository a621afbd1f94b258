// Flushes that cannot write: the old file stays, the values stay in memory,
// nothing is left behind, and a flush after the cause is gone succeeds.
// Each case runs in a child process, since it changes process-wide limits or
// the effective user.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "WriteBlocks.h"
#include "engine/io/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
using testutil::runInChild;
using testutil::WriteBlock;

// Finds ".tmp" anywhere in a name and reports the first match in sorted order. The empty result
// for a clean folder lets callers append it to a problem list or compare it with "".
std::string hasTemporaryFile(const testutil::TempFolder& folder) {
    for (const auto& name : folder.entries()) {
        if (name.find(".tmp") != std::string::npos) return "left behind: " + name + "; ";
    }
    return {};
}

// Runs inside the child, so it gathers problems as text instead of using gtest assertions: a
// failure recorded in the child's memory would not reach the parent, while the returned string
// does. An empty result means every check held.
std::string tryBlockedFlush(const testutil::TempFolder& folder, const WriteBlock& how) {
    const std::string mainPath = folder.file("savedata.kvs");
    // Far above the 256-byte limit of the disk-full block, so that limit is sure to be met while
    // writing.
    const std::string big(20000, 'h');
    KeyValueStore store(folder.path());
    store.load();
    // Taken before the block and before the failed flush, so it holds what the parent's second
    // flush left on disk.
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
    // Has to be checked while the block still holds, since the later flush is meant to replace
    // this file.
    if (testutil::TempFolder::readBytes(mainPath) != before) problems += "the old file changed; ";
    problems += hasTemporaryFile(folder);

    // The retry below needs working writes, so a block that cannot be lifted ends the check here,
    // keeping the problems found so far.
    std::string unblocked = how.unblock(folder.path());
    if (!unblocked.empty()) return problems + "cannot unblock: " + unblocked;
    // Nothing is set again before this flush: the values from the failed one must still be
    // waiting. The parent's reload then proves that they reached the disk.
    if (!store.flush()) problems += "the later flush failed: " + store.lastError() + "; ";
    return problems;
}

// For each block, the parent prepares the folder, the child fails and retries, and a new store in
// the parent reads the result.
TEST(StoreWriteFailureTest, FailedFlushKeepsOldFileAndValuesAndLaterFlushSucceeds) {
    for (const WriteBlock& how : testutil::writeBlocks()) {
        testutil::TempFolder folder;
        {
            // Two flushes are needed so that a backup exists beside the main file; the block that
            // puts a folder in the backup's place gives up if there is no backup to remove. The
            // inner scope ends this store before the child opens its own on the same folder.
            KeyValueStore store(folder.path());
            store.load();
            store.setInt("stage", 1);
            ASSERT_TRUE(store.flush()) << store.lastError();
            store.setInt("stage", 2);
            ASSERT_TRUE(store.flush()) << store.lastError();
        }
        // The child gets a copy of the folder object but leaves through _exit, so its destructor
        // does not run there and the folder survives for the checks below.
        EXPECT_EQ(runInChild([&] { return tryBlockedFlush(folder, how); }), "") << how.name;

        KeyValueStore reloaded(folder.path());
        EXPECT_EQ(reloaded.load(), KeyValueStore::LoadResult::Loaded) << how.name;
        // Stage 2 here would mean that the child's retry reported success without replacing the
        // old file.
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
    // The block comes before the store is loaded, so load meets the damaged file at a time when it
    // cannot be renamed.
    std::string problems = readOnly.block(folder.path());
    if (!problems.empty()) return "cannot block writes: " + problems;
    KeyValueStore store(folder.path());
    if (store.load() != KeyValueStore::LoadResult::Recovered) problems += "not reported; ";
    // The second flush in the parent moved stage 1 into the backup and wrote stage 2 to the main
    // file, which was then damaged. Recovery therefore gives 1, not 2.
    if (store.getInt("stage") != 1) problems += "the backup was not used; ";
    store.setInt("stage", 7);
    if (store.flush()) problems += "flushed over the damaged file; ";
    if (testutil::TempFolder::readBytes(mainPath) != "damaged") problems += "damage touched; ";

    std::string unblocked = readOnly.unblock(folder.path());
    if (!unblocked.empty()) return problems + "cannot unblock: " + unblocked;
    // The same store tries again without a new load: it must first move the damaged file aside and
    // then write stage 7.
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
    // Only the main file is overwritten; the backup with stage 1 stays whole.
    testutil::TempFolder::writeBytes(folder.file("savedata.kvs"), "damaged");
    // Picked by position, so this test depends on the read-only folder staying second in
    // writeBlocks().
    const WriteBlock& readOnly = testutil::writeBlocks()[1];
    EXPECT_EQ(runInChild([&] { return tryFlushOverStuckDamage(folder, readOnly); }), "");

    KeyValueStore reloaded(folder.path());
    EXPECT_EQ(reloaded.load(), KeyValueStore::LoadResult::Loaded);
    EXPECT_EQ(reloaded.getInt("stage"), 7);
}

// A flush observer hears every outcome, each failure with the store's reason;
// values set while saving failed reach the disk with the first flush that works.
std::string observeBlockedFlushes(const testutil::TempFolder& folder, const WriteBlock& how) {
    // Each entry pairs the reported outcome with lastError() as it stood during the call. The list
    // is declared before the store because the observer holds a reference to it and must not
    // outlive it.
    std::vector<std::pair<bool, std::string>> heard;
    KeyValueStore store(folder.path());
    store.load();
    store.setFlushObserver([&heard](const KeyValueStore& flushed, bool saved) {
        heard.emplace_back(saved, flushed.lastError());
    });
    std::string problems = how.block(folder.path());
    if (!problems.empty()) return "cannot block writes: " + problems;
    store.setInt("stage", 3);
    store.setString("big", std::string(20000, 'h'));
    const bool first = store.flush();
    // Set between two failing flushes, so the third one has to write values from before and after
    // the first failure.
    store.setInt("heads", 77);
    const bool second = store.flush();
    std::string unblocked = how.unblock(folder.path());
    if (!unblocked.empty()) return problems + "cannot unblock: " + unblocked;
    const bool third = store.flush();
    if (first || second || !third) problems += "the flushes did not report what happened; ";
    // The checks below index entries 0 to 2, so any other count must return first.
    if (heard.size() != 3) return problems + "heard " + std::to_string(heard.size()) + " flushes";
    for (size_t i = 0; i < 2; ++i) {
        if (heard[i].first || heard[i].second.empty())
            problems += "failure " + std::to_string(i + 1) + " not heard with a reason; ";
    }
    // A success must also clear the reason left by the failure before it.
    if (!heard[2].first || !heard[2].second.empty()) problems += "the success was not heard; ";
    return problems;
}

TEST(StoreWriteFailureTest, ObserverHearsEveryOutcomeAndTheRetryWritesEverything) {
    for (const WriteBlock& how : testutil::writeBlocks()) {
        testutil::TempFolder folder;
        {
            KeyValueStore store(folder.path());
            store.load();
            store.setInt("stage", 1);
            ASSERT_TRUE(store.flush()) << store.lastError();
            store.setInt("stage", 2);
            ASSERT_TRUE(store.flush()) << store.lastError();
        }
        EXPECT_EQ(runInChild([&] { return observeBlockedFlushes(folder, how); }), "") << how.name;

        KeyValueStore reloaded(folder.path());
        EXPECT_EQ(reloaded.load(), KeyValueStore::LoadResult::Loaded) << how.name;
        EXPECT_EQ(reloaded.getInt("stage"), 3) << how.name;
        // Together with stage and big, this shows that the retry wrote everything pending and not
        // just the latest change.
        EXPECT_EQ(reloaded.getInt("heads"), 77) << how.name;
        EXPECT_EQ(reloaded.getString("big").size(), 20000u) << how.name;
    }
}

}  // namespace
