#include "engine/io/KeyValueStore.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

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

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(std::string folder, std::string fileName)
    : folder_(std::move(folder)) {
    if (folder_.empty()) folder_ = ".";
    if (folder_.back() != '/') folder_ += '/';
    fileName_ = std::move(fileName);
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

KeyValueStore::LoadResult KeyValueStore::load() { return LoadResult::Fresh; }

bool KeyValueStore::flush() {
    lastError_.clear();
    return true;
}

std::string KeyValueStore::encode(uint64_t) const { return {}; }

bool KeyValueStore::decode(std::string_view, std::map<std::string, Value, std::less<>>&,
                           uint64_t&) {
    return false;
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
