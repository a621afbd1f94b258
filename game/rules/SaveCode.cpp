#include "game/rules/SaveCode.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/io/ByteCoding.h"
#include "engine/io/Crc32c.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/StoreFileFormat.h"
#include "game/rules/SavedRanges.h"

namespace {

std::string checksumOf(std::string_view text) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", engine::crc32c(text));
    return hex;
}

std::string withoutWhitespace(std::string_view code) {
    std::string kept;
    kept.reserve(code.size());
    for (char ch : code)
        if (!std::isspace(static_cast<unsigned char>(ch))) kept.push_back(ch);
    return kept;
}

// The version written after the prefix, or -1 when it is not a number.
int versionOf(std::string_view head) {
    std::string_view digits = head.substr(std::string_view(SaveCode::kPrefix).size());
    if (digits.empty() || digits.size() > 4) return -1;
    int version = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return -1;
        version = version * 10 + (ch - '0');
    }
    return version;
}

}  // namespace

std::string SaveCode::exportCode(const engine::KeyValueStore& store) {
    const std::string file = engine::StoreFileFormat::encode(store.values(), 0);
    const std::vector<uint8_t> packed =
        engine::bytes::deflate(std::vector<uint8_t>(file.begin(), file.end()));
    std::string code =
        std::string(kPrefix) + std::to_string(kVersion) + "." + engine::bytes::encodeBase64(packed);
    return code + "." + checksumOf(code);
}

SaveCode::Refusal SaveCode::importCode(std::string_view pasted, engine::KeyValueStore& store,
                                       std::string* detail) {
    if (pasted.size() > kMaxCodeLength) return Refusal::TooLong;
    const std::string code = withoutWhitespace(pasted);
    if (code.empty()) return Refusal::Empty;
    if (code.rfind(kPrefix, 0) != 0) return Refusal::Foreign;
    const size_t firstDot = code.find('.');
    const size_t lastDot = code.rfind('.');
    const int version = versionOf(std::string_view(code).substr(0, firstDot));
    if (version < 0) return Refusal::Foreign;
    if (version > kVersion) return Refusal::NewerVersion;
    if (firstDot == std::string::npos || lastDot == firstDot) return Refusal::Damaged;
    if (checksumOf(std::string_view(code).substr(0, lastDot)) != code.substr(lastDot + 1))
        return Refusal::Damaged;

    auto packed = engine::bytes::decodeBase64(
        std::string_view(code).substr(firstDot + 1, lastDot - firstDot - 1));
    if (!packed) return Refusal::Damaged;
    auto file = engine::bytes::inflate(*packed, engine::StoreFileFormat::kMaxFileSize);
    if (!file) return Refusal::Damaged;
    engine::StoreFileFormat::Values values;
    uint64_t generation = 0;
    const std::string_view bytes(reinterpret_cast<const char*>(file->data()), file->size());
    if (!engine::StoreFileFormat::decode(bytes, values, generation).empty())
        return Refusal::Damaged;
    if (const std::vector<std::string> problems = SavedRanges::outOfRange(values);
        !problems.empty()) {
        if (detail) {
            detail->clear();
            for (const std::string& problem : problems)
                detail->append(detail->empty() ? "" : "\n").append(problem);
        }
        return Refusal::OutOfRange;
    }

    auto before = store.values();
    store.replaceAll(std::move(values));
    if (store.flush()) return Refusal::None;
    store.replaceAll(std::move(before));
    return Refusal::NotSaved;
}

std::string SaveCode::messageFor(Refusal refusal) {
    switch (refusal) {
        case Refusal::None:
            return {};
        case Refusal::Empty:
            return "请先输入存档代码。";
        case Refusal::TooLong:
            return "这段文字太长，不是存档代码。";
        case Refusal::Foreign:
            return "这不是本游戏的存档代码。";
        case Refusal::NewerVersion:
            return "这个存档代码来自更新的版本，请先更新游戏。";
        case Refusal::Damaged:
            return "存档代码已损坏，请完整复制后再试。";
        case Refusal::OutOfRange:
            return "存档代码中有游戏达不到的数值，游戏没有改变。";
        case Refusal::NotSaved:
            return "存档无法写入，游戏没有改变。";
    }
    return {};
}
