#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "StoreTestValues.h"
#include "TempFolder.h"
#include "engine/io/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
using Value = KeyValueStore::Value;
using LoadResult = KeyValueStore::LoadResult;

void setValue(KeyValueStore& store, const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) store.setBool(key, v);
            if constexpr (std::is_same_v<T, int32_t>) store.setInt(key, v);
            if constexpr (std::is_same_v<T, double>) store.setDouble(key, v);
            if constexpr (std::is_same_v<T, std::string>) store.setString(key, v);
        },
        value);
}

// Reads every key of `shape` with the getter of its type.
storetest::Values readBack(const KeyValueStore& store, const storetest::Values& shape) {
    storetest::Values out;
    for (const auto& [key, value] : shape) {
        if (!store.has(key)) continue;
        switch (value.index()) {
            case 0:
                out.emplace(key, store.getBool(key, !std::get<bool>(value)));
                break;
            case 1:
                out.emplace(key, store.getInt(key));
                break;
            case 2:
                out.emplace(key, store.getDouble(key));
                break;
            default:
                out.emplace(key, store.getString(key, "fallback"));
                break;
        }
    }
    return out;
}

// What each getter yields for one stored value; "fb" columns are the fallbacks.
struct TypeRuleCase {
    const char* name;
    Value stored;
    bool asBool;
    int32_t asInt;
    double asDouble;
    std::string asString;
};

TEST(KeyValueStoreTest, ReadsConvertNumbersAndNeverStringsAcrossTypes) {
    constexpr bool fbBool = true;
    constexpr int32_t fbInt = -77;
    constexpr double fbDouble = -7.5;
    const std::string fbString = "fb";
    const int32_t intMin = std::numeric_limits<int32_t>::min();
    const int32_t intMax = std::numeric_limits<int32_t>::max();
    const TypeRuleCase cases[] = {
        {"bool true", true, true, 1, 1.0, fbString},
        {"bool false", false, false, 0, 0.0, fbString},
        {"int 7", int32_t(7), true, 7, 7.0, fbString},
        {"int 0", int32_t(0), false, 0, 0.0, fbString},
        {"int min", intMin, true, intMin, -2147483648.0, fbString},
        {"double 2.9 truncates", 2.9, true, 2, 2.9, fbString},
        {"double -2.9 truncates toward zero", -2.9, true, -2, -2.9, fbString},
        {"double 0.0", 0.0, false, 0, 0.0, fbString},
        {"double above the int range saturates", 1e12, true, intMax, 1e12, fbString},
        {"double below the int range saturates", -1e12, true, intMin, -1e12, fbString},
        {"double NaN has no int", std::nan(""), true, fbInt, std::nan(""), fbString},
        {"string \"12\" is no number", std::string("12"), fbBool, fbInt, fbDouble, "12"},
        {"string \"\" is no bool", std::string(), fbBool, fbInt, fbDouble, ""},
    };
    for (const auto& c : cases) {
        KeyValueStore store;
        setValue(store, "k", c.stored);
        EXPECT_EQ(store.getBool("k", fbBool), c.asBool) << c.name;
        EXPECT_EQ(store.getInt("k", fbInt), c.asInt) << c.name;
        double d = store.getDouble("k", fbDouble);
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(d)) << c.name;
        } else {
            EXPECT_EQ(d, c.asDouble) << c.name;
        }
        EXPECT_EQ(store.getString("k", fbString), c.asString) << c.name;
        // The key itself is not a prefix match, nor case-blind.
        EXPECT_EQ(store.getInt("K", fbInt), fbInt) << c.name;
        EXPECT_FALSE(store.has(std::string_view("k\0", 2))) << c.name;
    }
}

TEST(KeyValueStoreTest, SettingAnotherTypeReplacesTheValue) {
    KeyValueStore store;
    store.setInt("k", 5);
    store.setString("k", "five");
    EXPECT_EQ(store.getInt("k", -1), -1);
    store.setBool("k", true);
    EXPECT_EQ(store.getString("k", "none"), "none");
    EXPECT_EQ(store.getInt("k", -1), 1);
    EXPECT_EQ(store.size(), 1u);
}

TEST(KeyValueStoreTest, MemoryStoreFlushesWithoutTouchingDisk) {
    KeyValueStore store;
    store.setInt("a", 1);
    EXPECT_EQ(store.load(), LoadResult::Fresh);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.lastError(), "");
    EXPECT_EQ(store.filePath(), "");
}

TEST(KeyValueStoreTest, SharedStoreIsMemoryUntilOneIsInstalled) {
    KeyValueStore::installShared(nullptr);
    KeyValueStore::shared().setInt("a", 1);
    EXPECT_EQ(KeyValueStore::shared().getInt("a"), 1);
    EXPECT_EQ(KeyValueStore::shared().filePath(), "");

    testutil::TempFolder folder;
    KeyValueStore::installShared(std::make_unique<KeyValueStore>(folder.path()));
    EXPECT_FALSE(KeyValueStore::shared().has("a"));
    EXPECT_EQ(KeyValueStore::shared().filePath(), folder.file("savedata.kvs"));
    KeyValueStore::installShared(nullptr);
}

class KeyValueStoreFileTest : public ::testing::Test {
protected:
    std::string mainPath() const { return folder_.file("savedata.kvs"); }
    std::string backupPath() const { return folder_.file("savedata.kvs.bak"); }
    void writeCopy(const std::string& path, const storetest::Values& values, uint64_t generation) {
        testutil::TempFolder::writeBytes(path, engine::StoreFileFormat::encode(values, generation));
    }
    storetest::Values decodeFile(const std::string& path) {
        storetest::Values values;
        uint64_t generation = 0;
        EXPECT_TRUE(
            KeyValueStore::decode(testutil::TempFolder::readBytes(path), values, generation))
            << path;
        return values;
    }

    testutil::TempFolder folder_;
};

TEST_F(KeyValueStoreFileTest, AwkwardValuesRoundTripThroughTheFile) {
    const storetest::Values values = storetest::awkwardValues();
    {
        KeyValueStore store(folder_.path());
        EXPECT_EQ(store.load(), LoadResult::Fresh);
        for (const auto& [key, value] : values) setValue(store, key, value);
        ASSERT_TRUE(store.flush()) << store.lastError();
    }
    KeyValueStore reloaded(folder_.path());
    EXPECT_EQ(reloaded.load(), LoadResult::Loaded);
    EXPECT_FALSE(reloaded.recovered());
    EXPECT_EQ(reloaded.generation(), 1u);
    storetest::expectSameValues(readBack(reloaded, values), values);
    // The types themselves survive too, not only what the getters make of them.
    storetest::expectSameValues(decodeFile(mainPath()), values);
}

TEST_F(KeyValueStoreFileTest, EachFlushKeepsThePreviousFileAsBackup) {
    KeyValueStore store(folder_.path());
    store.load();
    for (int32_t n = 1; n <= 3; ++n) {
        store.setInt("n", n);
        ASSERT_TRUE(store.flush()) << store.lastError();
        EXPECT_EQ(store.generation(), uint64_t(n));
    }
    EXPECT_EQ(std::get<int32_t>(decodeFile(mainPath()).at("n")), 3);
    EXPECT_EQ(std::get<int32_t>(decodeFile(backupPath()).at("n")), 2);
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"savedata.kvs", "savedata.kvs.bak"}));
}

// Flushes asked for inside FlushTogether scopes (nested, as a screen's set-up
// calls helpers that flush) reach the disk once, when the outermost ends.
TEST_F(KeyValueStoreFileTest, FlushesHeldTogetherReachTheDiskOnceAtTheEnd) {
    KeyValueStore store(folder_.path());
    store.load();
    int observed = 0;
    store.setFlushObserver([&](const KeyValueStore&, bool saved) { observed += saved; });
    {
        KeyValueStore::FlushTogether outer(store);
        store.setInt("a", 1);
        EXPECT_TRUE(store.flush());
        {
            KeyValueStore::FlushTogether inner(store);
            store.setInt("b", 2);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_EQ(folder_.entries(), std::vector<std::string>{}) << "nothing on disk yet";
        store.setInt("c", 3);
        store.flush();
    }
    EXPECT_EQ(store.generation(), 1u);
    EXPECT_EQ(observed, 1);
    const storetest::Values onDisk = decodeFile(mainPath());
    EXPECT_EQ(std::get<int32_t>(onDisk.at("a")), 1);
    EXPECT_EQ(std::get<int32_t>(onDisk.at("c")), 3);
    // A scope in which nothing asked for a flush writes nothing.
    { KeyValueStore::FlushTogether idle(store); }
    EXPECT_EQ(store.generation(), 1u);
}

// Which copy load() takes when every copy on disk is valid.
TEST_F(KeyValueStoreFileTest, LoadTakesTheValidCopyWithTheHighestGeneration) {
    const struct {
        const char* name;
        int mainGeneration;  // 0: no such file
        int backupGeneration;
        int expectedGeneration;
    } cases[] = {
        {"main newer", 5, 4, 5},
        {"only the backup (a flush stopped between its renames)", 0, 4, 4},
        {"backup newer", 3, 4, 4},
        {"only main", 2, 0, 2},
    };
    for (const auto& c : cases) {
        testutil::TempFolder folder;
        std::string main = folder.file("savedata.kvs");
        if (c.mainGeneration) writeCopy(main, {{"g", int32_t(c.mainGeneration)}}, c.mainGeneration);
        if (c.backupGeneration) {
            writeCopy(main + ".bak", {{"g", int32_t(c.backupGeneration)}}, c.backupGeneration);
        }
        KeyValueStore store(folder.path());
        EXPECT_EQ(store.load(), LoadResult::Loaded) << c.name;
        EXPECT_EQ(store.getInt("g"), c.expectedGeneration) << c.name;
        EXPECT_EQ(store.generation(), uint64_t(c.expectedGeneration)) << c.name;

        // The next flush outranks every copy, and the state it replaces stays as backup.
        store.setInt("after", 1);
        ASSERT_TRUE(store.flush()) << c.name << ": " << store.lastError();
        KeyValueStore reloaded(folder.path());
        reloaded.load();
        EXPECT_EQ(reloaded.getInt("g"), c.expectedGeneration) << c.name;
        EXPECT_EQ(reloaded.getInt("after"), 1) << c.name;
        storetest::Values backup = decodeFile(main + ".bak");
        EXPECT_EQ(std::get<int32_t>(backup.at("g")), c.expectedGeneration) << c.name;
        EXPECT_FALSE(backup.count("after")) << c.name;
    }
}

TEST_F(KeyValueStoreFileTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    writeCopy(mainPath(), {{"g", int32_t(1)}}, 1);
    testutil::TempFolder::writeBytes(mainPath() + ".tmp", "half a fi");
    KeyValueStore store(folder_.path());
    EXPECT_EQ(store.load(), LoadResult::Loaded);
    EXPECT_FALSE(store.recovered());
    EXPECT_EQ(store.getInt("g"), 1);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"savedata.kvs"});
}

TEST_F(KeyValueStoreFileTest, FlushStillWorksAfterTheFilesWereRemovedBehindItsBack) {
    KeyValueStore store(folder_.path());
    store.load();
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush()) << store.lastError();
    std::remove(mainPath().c_str());
    store.setInt("a", 2);
    ASSERT_TRUE(store.flush()) << store.lastError();
    KeyValueStore reloaded(folder_.path());
    EXPECT_EQ(reloaded.load(), LoadResult::Loaded);
    EXPECT_EQ(reloaded.getInt("a"), 2);
}

TEST_F(KeyValueStoreFileTest, FlushBeforeLoadKeepsWhatIsOnDisk) {
    writeCopy(mainPath(), {{"kept", int32_t(1)}, {"changed", int32_t(2)}}, 9);
    KeyValueStore store(folder_.path());
    store.setInt("changed", 3);
    ASSERT_TRUE(store.flush()) << store.lastError();
    EXPECT_EQ(store.generation(), 10u);

    KeyValueStore reloaded(folder_.path());
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("kept"), 1);
    EXPECT_EQ(reloaded.getInt("changed"), 3);
}

}  // namespace
