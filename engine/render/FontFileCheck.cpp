#include "engine/render/FontFileCheck.h"

#include <cstdio>

namespace engine::FontFileCheck {

namespace {

uint32_t readBig(const std::vector<uint8_t>& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
    return value;
}

constexpr size_t kHeaderBytes = 12;
constexpr size_t kRecordBytes = 16;

}  // namespace

std::string problem(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeaderBytes) return "cut short before its table directory";
    const uint32_t version = readBig(bytes, 0, 4);
    // TrueType outlines (1.0 or "true") and CFF outlines ("OTTO"); collections are not ours.
    if (version != 0x00010000 && version != 0x74727565 && version != 0x4F54544F)
        return "not a TrueType or OpenType font";
    const uint32_t tables = readBig(bytes, 4, 2);
    if (bytes.size() < kHeaderBytes + tables * kRecordBytes)
        return "cut short inside its table directory";
    for (uint32_t i = 0; i < tables; ++i) {
        const size_t record = kHeaderBytes + i * kRecordBytes;
        const uint64_t end =
            uint64_t{readBig(bytes, record + 8, 4)} + uint64_t{readBig(bytes, record + 12, 4)};
        if (end > bytes.size()) {
            char text[128];
            std::snprintf(text, sizeof text,
                          "cut short: its table '%c%c%c%c' ends at byte %llu of %zu",
                          bytes[record], bytes[record + 1], bytes[record + 2], bytes[record + 3],
                          static_cast<unsigned long long>(end), bytes.size());
            return text;
        }
    }
    return {};
}

}  // namespace engine::FontFileCheck
