#include "engine/io/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/io/AtomicFileWriter.h"
#include "engine/io/StoreFileFormat.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& sharedSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// A double read as int truncates toward zero; values beyond the int range
// saturate (a plain cast would be undefined) and NaN has no int at all.
bool doubleToInt(double d, int32_t& out) {
    if (std::isnan(d)) return false;
    if (d <= double(std::numeric_limits<int32_t>::min())) {
        out = std::numeric_limits<int32_t>::min();
    } else if (d >= double(std::numeric_limits<int32_t>::max())) {
        out = std::numeric_limits<int32_t>::max();
    } else {
        out = int32_t(d);
    }
    return true;
}

template <typename T>
void assign(std::map<std::string, KeyValueStore::Value, std::less<>>& values, std::string_view key,
            T&& value) {
    auto it = values.find(key);
    if (it != values.end()) {
        it->second = std::forward<T>(value);
    } else {
        values.emplace(std::string(key), std::forward<T>(value));
    }
}

struct CopyOnDisk {
    enum State { Missing, Valid, Damaged };
    std::string path;
    State state = Missing;
    StoreFileFormat::Values values;
    uint64_t generation = 0;
    std::string problem;
};

// Whole file, or an errno (ENOENT for a missing one; EFBIG beyond any real save).
int readWholeFile(const std::string& path, std::string& bytes) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    int result = 0;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = errno;
    } else if (uint64_t(info.st_size) > StoreFileFormat::kMaxFileSize) {
        result = EFBIG;
    } else {
        bytes.resize(size_t(info.st_size));
        size_t done = 0;
        char buffer[1 << 14];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = errno;
                break;
            }
            if (n == 0) break;
            // The file may have grown since fstat; the cap still holds.
            if (done + size_t(n) > StoreFileFormat::kMaxFileSize) {
                result = EFBIG;
                break;
            }
            if (done + size_t(n) > bytes.size()) bytes.resize(done + size_t(n));
            std::memcpy(bytes.data() + done, buffer, size_t(n));
            done += size_t(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return result;
}

CopyOnDisk readCopy(const std::string& path) {
    CopyOnDisk copy;
    copy.path = path;
    std::string bytes;
    int err = readWholeFile(path, bytes);
    if (err == ENOENT) return copy;
    if (err != 0) {
        // Unreadable is treated as damaged: kept aside rather than written over.
        copy.state = CopyOnDisk::Damaged;
        copy.problem = std::string("cannot read: ") + std::strerror(err);
        return copy;
    }
    copy.problem = StoreFileFormat::decode(bytes, copy.values, copy.generation);
    copy.state = copy.problem.empty() ? CopyOnDisk::Valid : CopyOnDisk::Damaged;
    return copy;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Moves a damaged copy to "<path>.damaged-<UTC time>[-n]" under a name that
// never existed before: link() refuses to replace, unlike rename().
bool keepAside(const std::string& path, std::string& keptAs, std::string& error) {
    std::string base = path + ".damaged-" + utcStamp();
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            ::unlink(path.c_str());
            keptAs = candidate;
            return true;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EACCES && errno != ENOTSUP && errno != ENOSYS) {
            error = "cannot keep " + path + " aside: " + std::strerror(errno);
            return false;
        }
        // No hard links here (some FUSE and FAT folders, some SELinux policies):
        // check, then rename.
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0) {
            keptAs = candidate;
            return true;
        }
        error = "cannot keep " + path + " aside: " + std::strerror(errno);
        return false;
    }
    error = "cannot keep " + path + " aside: no free name";
    return false;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(std::string folder, std::string fileName)
    : folder_(folder.empty() ? std::string("./") : std::move(folder)),
      fileName_(std::move(fileName)) {
    if (folder_.back() != '/') folder_.push_back('/');
    path_ = folder_ + fileName_;
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const Value& v = it->second;
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<int32_t>(&v)) return *i != 0;
    if (auto d = std::get_if<double>(&v)) return *d != 0.0;
    return fallback;
}

int32_t KeyValueStore::getInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const Value& v = it->second;
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto i = std::get_if<int32_t>(&v)) return *i;
    int32_t out = fallback;
    if (auto d = std::get_if<double>(&v)) return doubleToInt(*d, out) ? out : fallback;
    return fallback;
}

double KeyValueStore::getDouble(std::string_view key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const Value& v = it->second;
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<int32_t>(&v)) return double(*i);
    if (auto d = std::get_if<double>(&v)) return *d;
    return fallback;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (auto s = std::get_if<std::string>(&it->second)) return *s;
    }
    return std::string(fallback);
}

bool KeyValueStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::setBool(std::string_view key, bool value) { assign(values_, key, value); }
void KeyValueStore::setInt(std::string_view key, int32_t value) { assign(values_, key, value); }
void KeyValueStore::setDouble(std::string_view key, double value) { assign(values_, key, value); }
void KeyValueStore::setString(std::string_view key, std::string_view value) {
    assign(values_, key, std::string(value));
}

KeyValueStore::LoadResult KeyValueStore::load() {
    if (path_.empty()) return LoadResult::Fresh;
    loaded_ = true;
    lastError_.clear();
    setAside_.clear();
    loadedFrom_.clear();
    stuckDamaged_.clear();
    // A temporary file is never the only copy of an acknowledged state: a
    // leftover one is an interrupted flush and goes.
    ::unlink(tempPath().c_str());

    CopyOnDisk main = readCopy(path_);
    CopyOnDisk backup = readCopy(backupPath());
    bool anyExisted = main.state != CopyOnDisk::Missing || backup.state != CopyOnDisk::Missing;

    const CopyOnDisk* chosen = nullptr;
    newest_ = NewestCopy::None;
    if (main.state == CopyOnDisk::Valid) {
        chosen = &main;
        newest_ = NewestCopy::Main;
    }
    if (backup.state == CopyOnDisk::Valid && (!chosen || backup.generation > chosen->generation)) {
        chosen = &backup;
        newest_ = NewestCopy::Backup;
    }

    for (const auto* copy : {&main, &backup}) {
        if (copy->state != CopyOnDisk::Damaged) continue;
        if (!lastError_.empty()) lastError_ += "; ";
        lastError_ += copy->path + ": " + copy->problem;
        setAsideDamaged(copy->path);
    }

    if (chosen) {
        values_ = chosen->values;
        generation_ = chosen->generation;
        loadedFrom_ = chosen->path;
    } else {
        values_.clear();
        generation_ = 0;
    }
    if (recovered()) return LoadResult::Recovered;
    return anyExisted ? LoadResult::Loaded : LoadResult::Fresh;
}

void KeyValueStore::setAsideDamaged(const std::string& path) {
    std::string keptAs;
    std::string error;
    if (keepAside(path, keptAs, error)) {
        setAside_.push_back(keptAs);
        lastError_ += "; kept as " + keptAs;
    } else {
        // Still reported, under its own name, so the player is told all the same.
        setAside_.push_back(path);
        stuckDamaged_.push_back(path);
        lastError_ += "; " + error;
    }
}

bool KeyValueStore::setAsideStuckCopies() {
    std::vector<std::string> stuck;
    stuck.swap(stuckDamaged_);
    for (const std::string& path : stuck) {
        std::string keptAs;
        std::string error;
        if (keepAside(path, keptAs, error)) {
            std::replace(setAside_.begin(), setAside_.end(), path, keptAs);
        } else {
            stuckDamaged_.push_back(path);
            lastError_ = "a damaged copy is in the way and cannot be kept aside: " + error;
        }
    }
    return stuckDamaged_.empty();
}

void KeyValueStore::replaceAll(std::map<std::string, Value, std::less<>> values) {
    // The file's generation must be known, so the next flush is the newest copy.
    if (!loaded_) load();
    values_ = std::move(values);
}

KeyValueStore::FlushTogether::FlushTogether(KeyValueStore& store) : store_(store) {
    ++store_.flushesHeld_;
}

KeyValueStore::FlushTogether::~FlushTogether() {
    if (--store_.flushesHeld_ > 0 || !store_.flushDue_) return;
    store_.flushDue_ = false;
    store_.flush();
}

bool KeyValueStore::flush() {
    if (flushesHeld_ > 0) {
        flushDue_ = true;
        return true;
    }
    bool saved = writeEverything();
    if (flushObserver_) flushObserver_(*this, saved);
    return saved;
}

bool KeyValueStore::writeEverything() {
    if (path_.empty()) {
        lastError_.clear();
        return true;
    }
    if (!loaded_) {
        auto own = std::move(values_);
        load();
        for (auto& [key, value] : own) values_.insert_or_assign(key, std::move(value));
    }
    lastError_.clear();
    if (!setAsideStuckCopies()) return false;
    return writeGeneration(generation_ + 1);
}

// The old copy becomes the backup before the new one takes its place, so at
// every instant the folder holds the last flushed state: first as the main
// file, then (between the two renames) as the backup, then as the backup
// beside the new main file.
bool KeyValueStore::writeGeneration(uint64_t generation) {
    std::string bytes = encode(generation);
    if (bytes.size() > StoreFileFormat::kMaxFileSize) {
        lastError_ = "the store has grown beyond " + std::to_string(StoreFileFormat::kMaxFileSize) +
                     " bytes";
        return false;
    }
    std::string temp = tempPath();
    if (!AtomicFileWriter::writeSynced(temp, bytes, lastError_)) return false;

    struct stat info {};
    bool mainGone = ::lstat(path_.c_str(), &info) != 0 && errno == ENOENT;
    // A main file removed behind the store's back leaves nothing to keep.
    if (newest_ == NewestCopy::Main && !mainGone) {
        if (!AtomicFileWriter::renameFile(path_, backupPath(), lastError_)) {
            ::unlink(temp.c_str());
            return false;
        }
        newest_ = NewestCopy::Backup;
    }
    // With the backup newest, the main file (if any) is an older valid copy.
    if (!AtomicFileWriter::renameFile(temp, path_, lastError_)) {
        ::unlink(temp.c_str());
        return false;
    }
    newest_ = NewestCopy::Main;
    generation_ = generation;
    return AtomicFileWriter::syncFolder(folder_, lastError_);
}

std::string KeyValueStore::encode(uint64_t generation) const {
    return StoreFileFormat::encode(values_, generation);
}

bool KeyValueStore::decode(std::string_view bytes,
                           std::map<std::string, Value, std::less<>>& values,
                           uint64_t& generation) {
    return StoreFileFormat::decode(bytes, values, generation).empty();
}

KeyValueStore& KeyValueStore::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<KeyValueStore>();
    return *slot;
}

void KeyValueStore::installShared(std::unique_ptr<KeyValueStore> store) {
    sharedSlot() = std::move(store);
}

}  // namespace engine
