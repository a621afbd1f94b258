// The persistent key-value store that holds every piece of progress.
//
// Values are bool, int32, double or string under byte-string keys (any bytes:
// the file is length-prefixed records, never markup). Reads never fail: a
// missing key, or one stored with an incompatible type, yields the default.
// Numbers convert between bool, int and double the way a reader expects
// (an int read as double is exact; a double read as int truncates toward
// zero, saturates beyond the int range, and NaN yields the default).
//
// On disk: one file with a header (magic, format version, generation counter,
// payload length, CRC-32C of the payload) and a backup copy beside it.
// flush() writes a temporary file in the same folder, syncs it, keeps the
// previous file as the backup, renames the new file into place and syncs the
// folder; only then does it report success. A crash at any moment leaves the
// old or the new state. load() checks every candidate by content and takes the
// valid one with the highest generation; a damaged copy is set aside under a
// new name, never overwritten, and recovered() tells the owner so the player
// can be told. A flush observer hears every flush's outcome, so a game can
// report failed saves in one place instead of at every call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<bool, int32_t, double, std::string>;
    // Called after every flush with its result; lastError() holds the reason of a failure.
    using FlushObserver = std::function<void(const KeyValueStore& store, bool saved)>;

    enum class LoadResult {
        Fresh,      // no copy on disk: a new installation
        Loaded,     // the newest copy was valid
        Recovered,  // some copy was damaged and set aside; a valid one (or none) was used
    };

    // A store kept in memory only: flush() succeeds and writes nothing.
    KeyValueStore();
    // A store kept in folder/fileName (the backup is fileName + ".bak").
    explicit KeyValueStore(std::string folder, std::string fileName = "savedata.kvs");
    ~KeyValueStore();

    // Reads the newest valid copy into memory (replacing what is there);
    // lastError() then says what was wrong with any damaged copy.
    LoadResult load();

    bool getBool(std::string_view key, bool fallback = false) const;
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0.0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool has(std::string_view key) const;
    // Every value held, by key.
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }
    // Puts these values in place of all that are held (an imported saved
    // game); durable at the next flush, which does not merge the old file in.
    void replaceAll(std::map<std::string, Value, std::less<>> values);

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int32_t value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);

    // Makes every value set so far durable. False (with lastError()) when the
    // file could not be written; the old file and the values in memory stay.
    // A store never loaded loads first and keeps its own values on top, so a
    // flush cannot wipe progress it never read.
    bool flush();
    const std::string& lastError() const { return lastError_; }

    // While one lives, flush() writes nothing and only notes that a flush is
    // due (answering true); the last one to end makes that one flush, which
    // the observer hears. A set-up that writes in several steps (a first
    // run's defaults, then each step of the first screen) so reaches the
    // disk in one write: all of it, or on a crash none.
    class FlushTogether {
    public:
        explicit FlushTogether(KeyValueStore& store);
        ~FlushTogether();
        FlushTogether(const FlushTogether&) = delete;
        FlushTogether& operator=(const FlushTogether&) = delete;

    private:
        KeyValueStore& store_;
    };

    // Replaces the observer (an empty one removes it).
    void setFlushObserver(FlushObserver observer) { flushObserver_ = std::move(observer); }

    // True when load() found a damaged copy; setAsideFiles() names where it went.
    bool recovered() const { return !setAside_.empty(); }
    const std::vector<std::string>& setAsideFiles() const { return setAside_; }
    // The copy load() read the values from; empty when no copy was valid (a
    // fresh store, or every copy damaged: the game starts anew).
    const std::string& loadedFrom() const { return loadedFrom_; }

    uint64_t generation() const { return generation_; }
    size_t size() const { return values_.size(); }
    const std::string& filePath() const { return path_; }

    // Encodes/decodes the on-disk form (header + records); decode returns
    // false for anything that is not a complete, valid file.
    std::string encode(uint64_t generation) const;
    static bool decode(std::string_view bytes, std::map<std::string, Value, std::less<>>& values,
                       uint64_t& generation);

    // The store the game uses. Until one is installed it is an in-memory store.
    static KeyValueStore& shared();
    static void installShared(std::unique_ptr<KeyValueStore> store);

private:
    // Which file holds the newest valid generation on disk.
    enum class NewestCopy { None, Main, Backup };

    std::string backupPath() const { return path_ + ".bak"; }
    std::string tempPath() const { return path_ + ".tmp"; }
    void setAsideDamaged(const std::string& path);
    bool setAsideStuckCopies();
    bool writeGeneration(uint64_t generation);
    bool writeEverything();

    std::map<std::string, Value, std::less<>> values_;
    std::string folder_;
    std::string fileName_;
    std::string path_;
    uint64_t generation_ = 0;
    std::string lastError_;
    std::vector<std::string> setAside_;
    std::string loadedFrom_;
    FlushObserver flushObserver_;
    // Damaged copies that could not be moved: no flush may write over them.
    std::vector<std::string> stuckDamaged_;
    NewestCopy newest_ = NewestCopy::None;
    bool loaded_ = false;
    int flushesHeld_ = 0;  // FlushTogether scopes alive
    bool flushDue_ = false;
};

}  // namespace engine
