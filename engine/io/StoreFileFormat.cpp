/*
 * Turns a map of values into the bytes of a store file and back. Encoding reserves the header,
 * appends one record per key in map order, then fills the header in, since length and checksums
 * depend on the finished payload. Decoding runs the other way: it checks the header, the length
 * and the payload checksum before it parses a record, and hands results to the caller only when
 * everything has passed. Any change to the layout has to be made on both sides.
 */
#include "engine/io/StoreFileFormat.h"

#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/io/Crc32c.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'K', 'K', 'V', 'S'};

// Stored in files, so the numbers must not change. encode() writes the variant's index plus 1,
// which ties them to the order of the types in KeyValueStore::Value.
enum RecordType : uint8_t { kBool = 1, kInt = 2, kDouble = 3, kString = 4 };

// Shifting gives the same bytes on any processor: the 32-bit value 0x01020304 is stored as 04 03
// 02 01. T must be unsigned.
template <typename T>
void putLittleEndian(std::string& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

template <typename T>
T readLittleEndian(const char* p) {
    T value = 0;
    // char may be signed, so each byte passes through uint8_t to avoid sign extension. Widening to
    // T before the shift lets the upper bytes of a 64-bit value survive.
    for (size_t i = 0; i < sizeof(T); ++i) value |= T(uint8_t(p[i])) << (8 * i);
    return value;
}

template <typename T>
void writeLittleEndianAt(std::string& out, size_t offset, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) out[offset + i] = char((value >> (8 * i)) & 0xFF);
}

void putBytes(std::string& out, std::string_view bytes) {
    putLittleEndian<uint32_t>(out, uint32_t(bytes.size()));
    out.append(bytes);
}

// Reads the payload front to back; every take fails cleanly past the end.
class PayloadReader {
public:
    // Holds only a view, so the payload must outlive the reader and every view that takeBytes()
    // returns.
    explicit PayloadReader(std::string_view bytes) : rest_(bytes) {}
    bool atEnd() const { return rest_.empty(); }

    template <typename T>
    bool take(T& value) {
        if (rest_.size() < sizeof(T)) return false;
        value = readLittleEndian<T>(rest_.data());
        rest_.remove_prefix(sizeof(T));
        return true;
    }

    bool takeBytes(std::string_view& bytes) {
        uint32_t length = 0;
        // The length comes from the file, so it is compared with what remains; substr() alone
        // would quietly return a shorter piece.
        if (!take(length) || rest_.size() < length) return false;
        bytes = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return true;
    }

private:
    std::string_view rest_;
};

bool readValue(PayloadReader& reader, uint8_t type, KeyValueStore::Value& value) {
    switch (type) {
        case kBool: {
            uint8_t b = 0;
            // Only 0 and 1 are accepted, the two bytes that encode() writes for a bool.
            if (!reader.take(b) || b > 1) return false;
            value = b == 1;
            return true;
        }
        case kInt: {
            uint32_t bits = 0;
            if (!reader.take(bits)) return false;
            value = std::bit_cast<int32_t>(bits);
            return true;
        }
        case kDouble: {
            uint64_t bits = 0;
            if (!reader.take(bits)) return false;
            value = std::bit_cast<double>(bits);
            return true;
        }
        case kString: {
            std::string_view bytes;
            if (!reader.takeBytes(bytes)) return false;
            value = std::string(bytes);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

std::string StoreFileFormat::encode(const Values& values, uint64_t generation) {
    std::string out(kHeaderSize, '\0');
    for (const auto& [key, value] : values) {
        // A record is type, key length, key, value. Key "a" with int 5 takes 10 bytes: 02, then 01
        // 00 00 00, then 61, then 05 00 00 00.
        out.push_back(char(value.index() + 1));
        putBytes(out, key);
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out.push_back(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    putLittleEndian<uint32_t>(out, std::bit_cast<uint32_t>(v));
                } else if constexpr (std::is_same_v<T, double>) {
                    // Copying the bits keeps every double exact, including negative zero.
                    putLittleEndian<uint64_t>(out, std::bit_cast<uint64_t>(v));
                } else {
                    putBytes(out, v);
                }
            },
            value);
    }
    // This view points into out, which must not change size from here on; the header writes below
    // only overwrite bytes.
    std::string_view payload = std::string_view(out).substr(kHeaderSize);
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    writeLittleEndianAt<uint32_t>(out, 4, kVersion);
    writeLittleEndianAt<uint64_t>(out, 8, generation);
    writeLittleEndianAt<uint32_t>(out, 16, uint32_t(payload.size()));
    writeLittleEndianAt<uint32_t>(out, 20, crc32c(payload));
    // Written last because it covers the 24 bytes before it, including the payload checksum.
    writeLittleEndianAt<uint32_t>(out, 24, crc32c(std::string_view(out).substr(0, 24)));
    return out;
}

std::string StoreFileFormat::decode(std::string_view bytes, Values& values, uint64_t& generation) {
    if (bytes.empty()) return "the file is empty";
    if (bytes.size() < kHeaderSize) return "the file is shorter than its header";
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return "not a store file";
    // Checked before the other fields are used, so a damaged version number is reported as damage
    // and not as a foreign version.
    if (readLittleEndian<uint32_t>(bytes.data() + 24) != crc32c(bytes.substr(0, 24))) {
        return "the header checksum does not match";
    }
    uint32_t version = readLittleEndian<uint32_t>(bytes.data() + 4);
    if (version != kVersion) {
        return "format version " + std::to_string(version) + " (this game reads version " +
               std::to_string(kVersion) + ")";
    }
    uint32_t payloadLength = readLittleEndian<uint32_t>(bytes.data() + 16);
    // The size check above keeps this subtraction from wrapping. Both a truncated file and one
    // with extra bytes at the end are refused.
    if (bytes.size() - kHeaderSize != payloadLength) return "the file length does not match";
    std::string_view payload = bytes.substr(kHeaderSize);
    if (readLittleEndian<uint32_t>(bytes.data() + 20) != crc32c(payload)) {
        return "the payload checksum does not match";
    }

    Values decoded;
    PayloadReader reader(payload);
    while (!reader.atEnd()) {
        uint8_t type = 0;
        std::string_view key;
        KeyValueStore::Value value;
        if (!reader.take(type) || !reader.takeBytes(key) || !readValue(reader, type, value)) {
            return "a record is malformed";
        }
        // Strictly increasing keys: the writer's order, and no key twice.
        if (!decoded.empty() && !(decoded.rbegin()->first < key)) return "a key is out of order";
        // Keys arrive in ascending order, so the end is always the right hint and no search is
        // needed.
        decoded.emplace_hint(decoded.end(), std::string(key), std::move(value));
    }
    values = std::move(decoded);
    generation = readLittleEndian<uint64_t>(bytes.data() + 8);
    return {};
}

}  // namespace engine
