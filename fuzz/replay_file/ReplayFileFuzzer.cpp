// Feeds arbitrary text to the replay reader. The first byte picks the mode:
// odd takes the rest as the whole file; even takes the rest as the file
// without its checksum line and adds a correct one, so the fuzzer reaches
// the records behind the checksum. An accepted replay must hold only numbers
// within its bounds (so the session's clock arithmetic cannot overflow) and
// must write back to a file that reads as the same replay.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/Crc32c.h"
#include "host/desktop/ReplayFile.h"

namespace {

using kk::desktop::Replay;
using kk::desktop::ReplayFile;

std::string withChecksum(std::string_view text) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32c %08x\n", unsigned(engine::crc32c(text)));
    return std::string(text) + line;
}

bool withinBounds(const Replay& replay) {
    if (replay.clockStart < 0 || replay.clockStart > Replay::kMaxClock) return false;
    if (replay.clockFramesPerSecond < 0 ||
        replay.clockFramesPerSecond > Replay::kMaxClockFramesPerSecond)
        return false;
    if (replay.frames < 0 || replay.frames > Replay::kMaxFrames) return false;
    for (const auto& input : replay.inputs) {
        if (input.frame < 0 || input.frame > replay.frames) return false;
        if (input.seconds < 0 || input.seconds > Replay::kMaxClock) return false;
        if (input.touchId < 0 || input.touchId > Replay::kMaxTouchId) return false;
        if (!(input.at.x >= -Replay::kMaxCoordinate && input.at.x <= Replay::kMaxCoordinate &&
              input.at.y >= -Replay::kMaxCoordinate && input.at.y <= Replay::kMaxCoordinate))
            return false;
    }
    // What a session computes: the clock after every frame at its pace.
    int64_t clock = 0;
    return !__builtin_add_overflow(replay.clockStart, replay.frames, &clock);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text = (data[0] & 1) ? std::string(rest) : withChecksum(rest);

    std::string error;
    const auto replay = ReplayFile::decode(text, "", error);
    if (!replay) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (!withinBounds(*replay)) std::abort();
    const auto again = ReplayFile::decode(ReplayFile::encode(*replay), "", error);
    if (!again || !(*again == *replay)) std::abort();
    return 0;
}
