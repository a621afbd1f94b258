/*
 * Converts the JSON values of one node into plain numbers, strings, vectors, sizes, rectangles and
 * colours, checking type and range before the caller's variable is written. The readers share one
 * path: look the key up, return false quietly if it is absent, then either write the target and
 * return true, or record a failure and return false. False alone therefore does not tell an absent
 * field from a bad one; the shared error string does.
 */
#include "engine/ui/LayoutFields.h"

#include <cmath>
#include <limits>

namespace engine::ui {
namespace {

// Coordinates beyond this are no screen position; they are also where float
// arithmetic on transforms stops being meaningful.
constexpr double kMaxMagnitude = 1e7;

// The limit is tested on the double, before narrowing to float, and is inclusive: 1e7 passes,
// 1.1e7 does not. out is written only on success, so readers may pass the caller's variable
// straight in.
bool finiteNumber(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) return false;
    out = static_cast<float>(d);
    return true;
}

bool byteNumber(const nlohmann::json& value, uint8_t& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // test precedes rounding: 127.5 becomes 128, but 255.4 is refused rather than rounded down.
    if (!(d >= 0 && d <= 255)) return false;
    out = static_cast<uint8_t>(std::lround(d));
    return true;
}

}  // namespace

// Keeps a reference to object and the error pointer, so both must outlive this reader. error must
// not be null, since fail() and failed() dereference it.
LayoutFields::LayoutFields(const Json& object, std::string path, std::string* error)
    : object_(object), path_(std::move(path)), error_(error) {}

const LayoutFields::Json* LayoutFields::find(std::string_view key) const {
    // A description that is not an object reads as having no fields. A key holding JSON null is
    // still found, so the typed readers report it as an error.
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void LayoutFields::fail(std::string_view key, std::string_view problem) {
    // Text already in the shared string is kept, even if another reader put it there.
    if (!error_->empty()) return;
    *error_ = "node \"" + path_ + "\": \"" + std::string(key) + "\" " + std::string(problem);
}

bool LayoutFields::numbers(const Json& value, float* out, size_t count) const {
    if (!value.is_array() || value.size() != count) return false;
    // Room for four values, so count must not exceed 4; the callers pass 2 or 4.
    float parsed[4];
    for (size_t i = 0; i < count; ++i)
        if (!finiteNumber(value[i], parsed[i])) return false;
    // Copied only after all elements have passed, so [1, "x"] leaves out untouched.
    for (size_t i = 0; i < count; ++i) out[i] = parsed[i];
    return true;
}

bool LayoutFields::readNumber(std::string_view key, float& out) {
    const Json* v = find(key);
    if (!v) return false;
    if (finiteNumber(*v, out)) return true;
    fail(key, "must be a number");
    return false;
}

bool LayoutFields::readInt(std::string_view key, int& out) {
    const Json* v = find(key);
    if (!v) return false;
    if (v->is_number()) {
        double d = v->get<double>();
        // Tested before the cast, because converting a double outside int's range is undefined.
        // Truncation goes toward zero: -2.9 gives -2.
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(std::trunc(d));
            return true;
        }
    }
    fail(key, "must be a whole number");
    return false;
}

bool LayoutFields::readBool(std::string_view key, bool& out) {
    const Json* v = find(key);
    if (!v) return false;
    if (v->is_boolean()) {
        out = v->get<bool>();
        return true;
    }
    fail(key, "must be true or false");
    return false;
}

bool LayoutFields::readString(std::string_view key, std::string& out) {
    const Json* v = find(key);
    if (!v) return false;
    if (v->is_string()) {
        out = v->get<std::string>();
        return true;
    }
    fail(key, "must be a string");
    return false;
}

bool LayoutFields::readVec2(std::string_view key, Vec2& out) {
    const Json* v = find(key);
    if (!v) return false;
    float xy[2];
    if (numbers(*v, xy, 2)) {
        out = {xy[0], xy[1]};
        return true;
    }
    fail(key, "must be [x, y]");
    return false;
}

bool LayoutFields::readPair(std::string_view key, Vec2& out) {
    const Json* v = find(key);
    if (!v) return false;
    float xy[2];
    // The single number is tried first: 2 gives {2, 2}, while [2, 3] falls through to the array
    // form.
    if (finiteNumber(*v, xy[0])) {
        out = {xy[0], xy[0]};
        return true;
    }
    if (numbers(*v, xy, 2)) {
        out = {xy[0], xy[1]};
        return true;
    }
    fail(key, "must be a number or [x, y]");
    return false;
}

bool LayoutFields::readSize(std::string_view key, Size& out) {
    const Json* v = find(key);
    if (!v) return false;
    float wh[2];
    if (numbers(*v, wh, 2) && wh[0] >= 0 && wh[1] >= 0) {
        out = {wh[0], wh[1]};
        return true;
    }
    fail(key, "must be [width, height], neither negative");
    return false;
}

bool LayoutFields::readRect(std::string_view key, Rect& out) {
    const Json* v = find(key);
    if (!v) return false;
    float r[4];
    // Only width and height must not be negative; x and y may be.
    if (numbers(*v, r, 4) && r[2] >= 0 && r[3] >= 0) {
        out = Rect(r[0], r[1], r[2], r[3]);
        return true;
    }
    fail(key, "must be [x, y, width, height]");
    return false;
}

bool LayoutFields::readByte(std::string_view key, uint8_t& out) {
    const Json* v = find(key);
    if (!v) return false;
    if (byteNumber(*v, out)) return true;
    fail(key, "must be a number from 0 to 255");
    return false;
}

bool LayoutFields::readColor3(std::string_view key, Color3B& out) {
    const Json* v = find(key);
    if (!v) return false;
    uint8_t c[3];
    // The size test must come first, since indexing a const array past its end is undefined.
    if (v->is_array() && v->size() == 3 && byteNumber((*v)[0], c[0]) && byteNumber((*v)[1], c[1]) &&
        byteNumber((*v)[2], c[2])) {
        out = {c[0], c[1], c[2]};
        return true;
    }
    fail(key, "must be [r, g, b], each 0-255");
    return false;
}

bool LayoutFields::readColor4(std::string_view key, Color4B& out) {
    const Json* v = find(key);
    if (!v) return false;
    // Alpha starts at 255, so a three-element colour comes out opaque.
    uint8_t c[4] = {0, 0, 0, 255};
    // Anything but an array counts as length 0, which makes ok false and keeps the loop from
    // indexing it.
    const size_t n = v->is_array() ? v->size() : 0;
    bool ok = n == 3 || n == 4;
    for (size_t i = 0; ok && i < n; ++i) ok = byteNumber((*v)[i], c[i]);
    if (ok) {
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    fail(key, "must be [r, g, b] or [r, g, b, a], each 0-255");
    return false;
}

}  // namespace engine::ui
