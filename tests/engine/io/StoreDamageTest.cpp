// Damaged copies on disk: each is rejected, kept aside untouched under a new
// name, and the store carries on from the previous copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "StoreTestValues.h"
#include "TempFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/StoreFileFormat.h"

namespace {

using engine::KeyValueStore;
using engine::StoreFileFormat;
using LoadResult = KeyValueStore::LoadResult;

const storetest::Values kPrevious = {{"stage", int32_t(4)}, {"money", 10.0}};
const storetest::Values kNewer = {
    {"stage", int32_t(5)}, {"money", 99.5}, {"name", std::string("x")}};

struct Damage {
    std::string name;
    std::string bytes;
};

// The newer file broken in every way a disk or a crash can break it.
std::vector<Damage> damagedCopiesOf(const std::string& good) {
    std::vector<Damage> out;
    for (size_t length = 0; length < good.size(); ++length) {
        out.push_back({"truncated to " + std::to_string(length), good.substr(0, length)});
    }
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string bad = good;
        bad[bit / 8] ^= char(1 << (bit % 8));
        out.push_back({"bit " + std::to_string(bit) + " flipped", bad});
    }
    out.push_back({"zero-filled", std::string(good.size(), '\0')});
    out.push_back({"space-filled", std::string(good.size(), ' ')});
    out.push_back({"one byte too long", good + '\0'});
    return out;
}

// A file of a later format version that this game must not read nor destroy.
std::string futureVersionFile() {
    std::string bytes = StoreFileFormat::encode(kNewer, 2);
    bytes[4] = 2;
    return bytes;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

class StoreDamageTest : public ::testing::Test {
protected:
    std::string mainPath() const { return folder_.file("savedata.kvs"); }
    std::string backupPath() const { return mainPath() + ".bak"; }

    // Main holds `damaged` where generation 2 should be; the backup holds generation 1.
    void prepare(const std::string& damaged) {
        std::remove(mainPath().c_str());
        testutil::TempFolder::writeBytes(mainPath(), damaged);
        testutil::TempFolder::writeBytes(backupPath(), StoreFileFormat::encode(kPrevious, 1));
    }

    // Checks the store came up from the backup and the damaged bytes were kept aside.
    void expectRecoveredFromBackup(KeyValueStore& store, const std::string& damaged,
                                   const std::string& what) {
        ASSERT_EQ(store.load(), LoadResult::Recovered) << what;
        EXPECT_TRUE(store.recovered()) << what;
        EXPECT_EQ(store.generation(), 1u) << what;
        EXPECT_EQ(store.getInt("stage"), 4) << what;
        EXPECT_FALSE(store.has("name")) << what;
        EXPECT_FALSE(store.lastError().empty()) << what;
        ASSERT_EQ(store.setAsideFiles().size(), 1u) << what;
        const std::string& keptAs = store.setAsideFiles()[0];
        EXPECT_TRUE(startsWith(keptAs, mainPath() + ".damaged-")) << what << ": " << keptAs;
        EXPECT_EQ(testutil::TempFolder::readBytes(keptAs), damaged) << what;
    }

    testutil::TempFolder folder_;
};

TEST_F(StoreDamageTest, EveryDamagedMainFileFallsBackToTheBackup) {
    const std::string good = StoreFileFormat::encode(kNewer, 2);
    for (const Damage& damage : damagedCopiesOf(good)) {
        prepare(damage.bytes);
        KeyValueStore store(folder_.path());
        expectRecoveredFromBackup(store, damage.bytes, damage.name);
        if (HasFailure()) return;  // one broken case explains the rest
        std::remove(store.setAsideFiles()[0].c_str());
    }
}

// The named damages go through a flush and a reload too: the damaged file
// must survive the next save, and the save must win the next load.
TEST_F(StoreDamageTest, DamagedFileSurvivesTheNextFlush) {
    const std::string good = StoreFileFormat::encode(kNewer, 2);
    const Damage cases[] = {
        {"empty", ""},
        {"zero-filled", std::string(good.size(), '\0')},
        {"space-filled", std::string(good.size(), ' ')},
        {"future version", futureVersionFile()},
        {"half written", good.substr(0, good.size() / 2)},
    };
    for (const Damage& damage : cases) {
        prepare(damage.bytes);
        KeyValueStore store(folder_.path());
        expectRecoveredFromBackup(store, damage.bytes, damage.name);
        if (HasFailure()) return;
        const std::string keptAs = store.setAsideFiles()[0];

        store.setInt("stage", 6);
        ASSERT_TRUE(store.flush()) << damage.name << ": " << store.lastError();
        KeyValueStore reloaded(folder_.path());
        EXPECT_EQ(reloaded.load(), LoadResult::Loaded) << damage.name;
        EXPECT_FALSE(reloaded.recovered()) << damage.name;
        EXPECT_EQ(reloaded.getInt("stage"), 6) << damage.name;
        EXPECT_GT(reloaded.generation(), 1u) << damage.name;
        EXPECT_EQ(testutil::TempFolder::readBytes(keptAs), damage.bytes) << damage.name;
    }
}

TEST_F(StoreDamageTest, DamagedBackupIsKeptAsideAndMainUsed) {
    testutil::TempFolder::writeBytes(mainPath(), StoreFileFormat::encode(kNewer, 2));
    testutil::TempFolder::writeBytes(backupPath(), "garbage");
    KeyValueStore store(folder_.path());
    EXPECT_EQ(store.load(), LoadResult::Recovered);
    EXPECT_EQ(store.getInt("stage"), 5);
    ASSERT_EQ(store.setAsideFiles().size(), 1u);
    EXPECT_TRUE(startsWith(store.setAsideFiles()[0], backupPath() + ".damaged-"));
    EXPECT_EQ(testutil::TempFolder::readBytes(store.setAsideFiles()[0]), "garbage");
}

TEST_F(StoreDamageTest, OnlyCopyDamagedStartsEmptyButKeepsTheFile) {
    testutil::TempFolder::writeBytes(mainPath(), futureVersionFile());
    KeyValueStore store(folder_.path());
    EXPECT_EQ(store.load(), LoadResult::Recovered);
    EXPECT_EQ(store.size(), 0u);
    store.setInt("stage", 1);
    ASSERT_TRUE(store.flush()) << store.lastError();
    ASSERT_EQ(store.setAsideFiles().size(), 1u);
    EXPECT_EQ(testutil::TempFolder::readBytes(store.setAsideFiles()[0]), futureVersionFile());
}

// Damage in the same second twice: the second kept copy must not replace the first.
TEST_F(StoreDamageTest, KeptAsideNamesAreNeverReused) {
    std::vector<std::string> kept;
    for (int round = 0; round < 3; ++round) {
        std::string damaged = "damage " + std::to_string(round);
        prepare(damaged);
        KeyValueStore store(folder_.path());
        store.load();
        ASSERT_EQ(store.setAsideFiles().size(), 1u);
        kept.push_back(store.setAsideFiles()[0]);
    }
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(testutil::TempFolder::readBytes(kept[round]), "damage " + std::to_string(round))
            << kept[round];
    }
}

// What load() says it went on from, so the player can be told whether the
// progress survived: the copy it read, or nothing when no copy was whole.
TEST_F(StoreDamageTest, LoadNamesTheCopyItWentOnFrom) {
    enum class Copy { Missing, Whole, Damaged };
    const std::string older = StoreFileFormat::encode(kPrevious, 1);
    const std::string newer = StoreFileFormat::encode(kNewer, 2);
    struct Case {
        const char* name;
        Copy main, backup;
        const char* usedSuffix;  // of the main file's path; null: nothing used
        size_t keptAside;
        int32_t stage;
    } cases[] = {
        {"fresh", Copy::Missing, Copy::Missing, nullptr, 0, 0},
        {"both whole", Copy::Whole, Copy::Whole, "", 0, 5},
        {"main damaged", Copy::Damaged, Copy::Whole, ".bak", 1, 4},
        {"backup damaged", Copy::Whole, Copy::Damaged, "", 1, 5},
        {"only the backup, whole", Copy::Missing, Copy::Whole, ".bak", 0, 4},
        {"both damaged", Copy::Damaged, Copy::Damaged, nullptr, 2, 0},
        {"the only copy damaged", Copy::Damaged, Copy::Missing, nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        testutil::TempFolder folder;
        const std::string main = folder.file("savedata.kvs");
        auto place = [](const std::string& path, Copy copy, const std::string& whole) {
            if (copy == Copy::Whole) testutil::TempFolder::writeBytes(path, whole);
            if (copy == Copy::Damaged) testutil::TempFolder::writeBytes(path, "damaged");
        };
        place(main, c.main, newer);
        place(main + ".bak", c.backup, older);
        KeyValueStore store(folder.path());
        store.load();
        EXPECT_EQ(store.loadedFrom(), c.usedSuffix ? main + c.usedSuffix : "") << c.name;
        EXPECT_EQ(store.setAsideFiles().size(), c.keptAside) << c.name;
        EXPECT_EQ(store.getInt("stage"), c.stage) << c.name;
        for (const std::string& kept : store.setAsideFiles())
            EXPECT_EQ(testutil::TempFolder::readBytes(kept), "damaged") << c.name;
    }
}

}  // namespace
