#include "host/desktop/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/io/AtomicFileWriter.h"
#include "engine/io/ByteCoding.h"
#include "engine/io/Crc32c.h"
#include "engine/io/KeyValueStore.h"

namespace kk::desktop {

namespace {

constexpr std::string_view kMagic = "kubikatana-replay";
constexpr std::string_view kNoStore = "none";
// A replay is a few bytes a frame; anything near this is not one of ours.
constexpr size_t kMaxFileBytes = 256u << 20;
constexpr int64_t kMaxFrames = Replay::kMaxFrames;

struct KindName {
    ReplayInput::Kind kind;
    std::string_view name;
};
constexpr KindName kKindNames[] = {
    {ReplayInput::Kind::TouchDown, "down"}, {ReplayInput::Kind::TouchMove, "move"},
    {ReplayInput::Kind::TouchUp, "up"},     {ReplayInput::Kind::TouchCancel, "cancel"},
    {ReplayInput::Kind::Key, "key"},        {ReplayInput::Kind::Text, "text"},
    {ReplayInput::Kind::Edit, "edit"},      {ReplayInput::Kind::Suspend, "suspend"},
    {ReplayInput::Kind::Resume, "resume"},  {ReplayInput::Kind::Clock, "clock"},
};
// Indexed by the engine's KeyCode and EditKey values.
constexpr std::string_view kKeyNames[] = {"back", "menu", "other"};
constexpr std::string_view kEditNames[] = {"backspace", "enter", "cancel"};

bool isTouch(ReplayInput::Kind kind) {
    return kind == ReplayInput::Kind::TouchDown || kind == ReplayInput::Kind::TouchMove ||
           kind == ReplayInput::Kind::TouchUp || kind == ReplayInput::Kind::TouchCancel;
}

std::string_view kindName(ReplayInput::Kind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.name;
    return {};
}

void appendFloat(std::string& out, float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

std::string hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

std::optional<std::string> bytesOfHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        bytes += char(value);
    }
    return bytes;
}

// The words of a line, split at single spaces.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start <= line.size()) {
        size_t space = line.find(' ', start);
        if (space == std::string_view::npos) space = line.size();
        words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

template <typename Int>
bool parseInt(std::string_view text, Int& out, int base = 10) {
    if (text.empty() || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// A whole number within least..most.
template <typename Int>
bool parseBounded(std::string_view text, Int& out, Int least, Int most) {
    return parseInt(text, out) && out >= least && out <= most;
}

bool parseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
           std::fabs(out) <= Replay::kMaxCoordinate;
}

template <size_t N>
std::optional<int> indexOf(const std::string_view (&names)[N], std::string_view word) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == word) return int(i);
    return std::nullopt;
}

// Reads one input line; false when it is not one.
bool parseInput(std::string_view line, ReplayInput& input) {
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.size() < 2 || !parseBounded<int64_t>(words[0], input.frame, 0, kMaxFrames))
        return false;
    const KindName* kind = nullptr;
    for (const KindName& k : kKindNames)
        if (k.name == words[1]) kind = &k;
    if (!kind) return false;
    input.kind = kind->kind;
    if (isTouch(input.kind))
        return words.size() == 5 && parseBounded(words[2], input.touchId, 0, Replay::kMaxTouchId) &&
               parseFloat(words[3], input.at.x) && parseFloat(words[4], input.at.y);
    switch (input.kind) {
        case ReplayInput::Kind::Key:
        case ReplayInput::Kind::Edit: {
            if (words.size() != 3) return false;
            auto code = input.kind == ReplayInput::Kind::Key ? indexOf(kKeyNames, words[2])
                                                             : indexOf(kEditNames, words[2]);
            if (!code) return false;
            input.code = *code;
            return true;
        }
        case ReplayInput::Kind::Text: {
            if (words.size() != 3 || words[2].empty()) return false;
            auto text = bytesOfHex(words[2]);
            if (!text) return false;
            input.text = std::move(*text);
            return true;
        }
        case ReplayInput::Kind::Clock:
            return words.size() == 3 &&
                   parseBounded<int64_t>(words[2], input.seconds, 0, Replay::kMaxClock);
        default:
            return words.size() == 2;
    }
}

// Takes the next line (without its newline) off text; false at the end.
bool nextLine(std::string_view& text, std::string_view& line) {
    if (text.empty()) return false;
    size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return false;  // every line ends with one
    line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    return true;
}

// The value after "name " on a header line.
bool headerValue(std::string_view& text, std::string_view name, std::string_view& value) {
    std::string_view line;
    if (!nextLine(text, line) || line.size() <= name.size() ||
        line.substr(0, name.size()) != name || line[name.size()] != ' ')
        return false;
    value = line.substr(name.size() + 1);
    return true;
}

}  // namespace

std::string ReplayFile::encode(const Replay& replay) {
    std::string out;
    out.reserve(256 + replay.store.size() * 4 / 3 + replay.inputs.size() * 24);
    out += std::string(kMagic) + " " + std::to_string(Replay::kFormatVersion) + "\n";
    out += "build " + replay.build + "\n";
    out += "seed " + std::to_string(replay.seed) + "\n";
    out += "clock " + std::to_string(replay.clockStart) + " " +
           std::to_string(replay.clockFramesPerSecond) + "\n";
    out += "store ";
    out += replay.store.empty() ? std::string(kNoStore)
                                : engine::bytes::encodeBase64(std::vector<uint8_t>(
                                      replay.store.begin(), replay.store.end()));
    out += "\n";
    for (const ReplayInput& input : replay.inputs) {
        out += std::to_string(input.frame);
        out += ' ';
        out += kindName(input.kind);
        if (isTouch(input.kind)) {
            out += ' ' + std::to_string(input.touchId) + ' ';
            appendFloat(out, input.at.x);
            out += ' ';
            appendFloat(out, input.at.y);
        } else if (input.kind == ReplayInput::Kind::Key) {
            out += ' ';
            out += kKeyNames[size_t(input.code) % std::size(kKeyNames)];
        } else if (input.kind == ReplayInput::Kind::Edit) {
            out += ' ';
            out += kEditNames[size_t(input.code) % std::size(kEditNames)];
        } else if (input.kind == ReplayInput::Kind::Text) {
            out += ' ' + hexOf(input.text);
        } else if (input.kind == ReplayInput::Kind::Clock) {
            out += ' ' + std::to_string(input.seconds);
        }
        out += '\n';
    }
    out += "end " + std::to_string(replay.frames) + "\n";
    char crc[32];
    std::snprintf(crc, sizeof crc, "crc32c %08x\n", unsigned(engine::crc32c(out)));
    return out + crc;
}

std::optional<Replay> ReplayFile::decode(std::string_view text, std::string_view build,
                                         std::string& error) {
    const std::string damaged = "the replay file is damaged: ";
    std::string_view rest = text;
    std::string_view line;
    // The version first: a later format may lay out everything else anew.
    if (!nextLine(rest, line) || line.substr(0, kMagic.size()) != kMagic ||
        line.size() < kMagic.size() + 2 || line[kMagic.size()] != ' ') {
        error = "this is not a replay file of the game";
        return std::nullopt;
    }
    int version = 0;
    if (!parseInt(line.substr(kMagic.size() + 1), version)) {
        error = damaged + "its format version cannot be read";
        return std::nullopt;
    }
    if (version != Replay::kFormatVersion) {
        error = "the replay file has format version " + std::to_string(version) +
                "; this game plays format version " + std::to_string(Replay::kFormatVersion);
        return std::nullopt;
    }

    // The checksum covers every byte before its own line, the last one.
    constexpr size_t kCrcLine = 7 + 8 + 1;  // "crc32c " + eight hex digits + newline
    const size_t crcAt = text.size() >= kCrcLine ? text.size() - kCrcLine : 0;
    uint32_t expected = 0;
    if (text.size() <= kCrcLine || text.substr(crcAt, 7) != "crc32c " || text.back() != '\n' ||
        text[crcAt - 1] != '\n' || !parseInt(text.substr(crcAt + 7, 8), expected, 16)) {
        error = damaged + "it is cut short or its checksum line is missing";
        return std::nullopt;
    }
    if (engine::crc32c(text.substr(0, crcAt)) != expected) {
        error = damaged + "its checksum does not match its contents";
        return std::nullopt;
    }

    Replay replay;
    std::string_view value;
    if (!headerValue(rest, "build", value)) {
        error = damaged + "it names no build";
        return std::nullopt;
    }
    replay.build = std::string(value);
    if (!build.empty() && replay.build != build) {
        error = "the replay was recorded by another build of the game (" + replay.build +
                "); this is " + std::string(build);
        return std::nullopt;
    }
    std::vector<std::string_view> words;
    if (!headerValue(rest, "seed", value) || !parseInt(value, replay.seed) ||
        !headerValue(rest, "clock", value) || (words = wordsOf(value)).size() != 2 ||
        !parseBounded<int64_t>(words[0], replay.clockStart, 0, Replay::kMaxClock) ||
        !parseBounded(words[1], replay.clockFramesPerSecond, 0,
                      Replay::kMaxClockFramesPerSecond)) {
        error = damaged + "its seed or clock line cannot be read";
        return std::nullopt;
    }
    if (!headerValue(rest, "store", value)) {
        error = damaged + "its saved game is missing";
        return std::nullopt;
    }
    if (value != kNoStore) {
        auto bytes = engine::bytes::decodeBase64(value);
        if (!bytes || bytes->empty()) {
            error = damaged + "its saved game cannot be read";
            return std::nullopt;
        }
        replay.store.assign(bytes->begin(), bytes->end());
        std::map<std::string, engine::KeyValueStore::Value, std::less<>> values;
        uint64_t generation = 0;
        if (!engine::KeyValueStore::decode(replay.store, values, generation)) {
            error = damaged + "its saved game is not a whole store file";
            return std::nullopt;
        }
    }

    for (int lineNumber = 6;; ++lineNumber) {
        if (!nextLine(rest, line)) {
            error = damaged + "its end line is missing";
            return std::nullopt;
        }
        if (line.substr(0, 4) == "end ") {
            if (!parseBounded<int64_t>(line.substr(4), replay.frames, 0, kMaxFrames) ||
                (!replay.inputs.empty() && replay.inputs.back().frame > replay.frames)) {
                error = damaged + "its end line does not fit its inputs";
                return std::nullopt;
            }
            break;
        }
        ReplayInput input;
        if (!parseInput(line, input) ||
            (!replay.inputs.empty() && input.frame < replay.inputs.back().frame)) {
            error = damaged + "line " + std::to_string(lineNumber) + " is not an input in order";
            return std::nullopt;
        }
        replay.inputs.push_back(std::move(input));
    }
    if (!nextLine(rest, line) || !rest.empty()) {
        error = damaged + "there is more after its end";
        return std::nullopt;
    }
    return replay;
}

bool ReplayFile::save(const std::string& path, const Replay& replay, std::string& error) {
    std::string why;
    if (!engine::AtomicFileWriter::replaceFile(path, encode(replay), why)) {
        error = "could not save the replay \"" + path + "\": " + why;
        return false;
    }
    return true;
}

std::optional<Replay> ReplayFile::load(const std::string& path, std::string_view build,
                                       std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the replay \"" + path + "\"";
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, size_t(in.gcount()));
        if (text.size() > kMaxFileBytes) {
            error = "\"" + path + "\" is far too large to be a replay";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        error = "cannot read the replay \"" + path + "\"";
        return std::nullopt;
    }
    auto replay = decode(text, build, error);
    if (!replay) error = path + ": " + error;
    return replay;
}

}  // namespace kk::desktop
