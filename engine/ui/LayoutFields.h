// LayoutFields: typed reading of one node's description in a layout file.
// A field that is absent leaves the target untouched and reads as false; a
// field that is present with the wrong type or out of range is an error: the
// first one is kept, with the node's path, for the loader's message.
// Members the loader does not know are never looked at.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::ui {

class LayoutFields {
public:
    using Json = nlohmann::json;

    LayoutFields(const Json& object, std::string path, std::string* error);

    const Json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }

    bool readNumber(std::string_view key, float& out);
    bool readInt(std::string_view key, int& out);
    bool readBool(std::string_view key, bool& out);
    bool readString(std::string_view key, std::string& out);
    bool readVec2(std::string_view key, Vec2& out);
    // Two numbers, or one for both.
    bool readPair(std::string_view key, Vec2& out);
    // Width and height, neither negative.
    bool readSize(std::string_view key, Size& out);
    // x, y, width, height.
    bool readRect(std::string_view key, Rect& out);
    bool readByte(std::string_view key, uint8_t& out);
    // [r, g, b], each 0-255.
    bool readColor3(std::string_view key, Color3B& out);
    // [r, g, b] or [r, g, b, a], each 0-255.
    bool readColor4(std::string_view key, Color4B& out);

    // Records an error about this node (the first one wins).
    void fail(std::string_view key, std::string_view problem);
    bool failed() const { return !error_->empty(); }
    const std::string& path() const { return path_; }

private:
    bool numbers(const Json& value, float* out, size_t count) const;

    const Json& object_;
    std::string path_;
    std::string* error_;
};

}  // namespace engine::ui
