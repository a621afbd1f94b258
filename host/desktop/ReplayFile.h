// ReplayFile: a recorded session of the desktop game, everything a run needs
// to repeat it exactly: the build that recorded it, the random seed, the wall
// clock (its start, how fast it moves with the frames, and every jump), the
// saved game at launch, every input with the frame it came in before, and the
// frame count at the end.
//
// On disk it is text, one record a line, so a developer can read it:
//
//   kubikatana-replay 1
//   build 1.0 data 5d41402abc4b2a76
//   seed 1234567
//   clock 1700000000 60          start, frames per second (0: jumps only)
//   store <Base64 of the store file, or "none">
//   120 down 0 320 500           frame, touch down/move/up/cancel, id, x, y
//   121 up 0 320 500
//   300 key back                 back / menu / other
//   310 text 6162                UTF-8 bytes in hexadecimal
//   311 edit enter               backspace / enter / cancel
//   400 suspend
//   400 clock 1700003600         the wall clock set
//   401 resume
//   end 3600
//   crc32c 1a2b3c4d              of every byte above this line
//
// Reading checks the whole file before anything runs: another format version
// or another build is refused with a message saying so, and so is a file that
// is cut short, altered or out of order, or holds a number beyond its bounds
// (below), so nothing a session computes from a replay can overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace kk::desktop {

struct ReplayInput {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Key,
        Text,
        Edit,
        Suspend,
        Resume,
        Clock
    };

    int64_t frame = 0;  // delivered before this frame's step
    Kind kind = Kind::Suspend;
    int touchId = 0;
    engine::Vec2 at{};    // design coordinates
    int code = 0;         // engine::KeyCode or engine::EditKey
    std::string text{};   // typed UTF-8
    int64_t seconds = 0;  // the clock's new reading

    bool operator==(const ReplayInput&) const = default;
};

struct Replay {
    static constexpr int kFormatVersion = 1;
    // The bounds of what a replay may hold: clock readings are UNIX seconds
    // from 1970 to some 30,000 years on, frames as many, the clock's pace at
    // most this many frames a second, touches of a few fingers within a
    // screen's reach of the design area.
    static constexpr int64_t kMaxClock = int64_t(1) << 40;
    static constexpr int64_t kMaxFrames = int64_t(1) << 40;
    static constexpr int kMaxClockFramesPerSecond = 1000;
    static constexpr int kMaxTouchId = 255;
    static constexpr float kMaxCoordinate = 100000.0f;

    std::string build;
    uint32_t seed = 0;
    int64_t clockStart = 0;
    // 60: the clock moves one second every 60 frames; 0: only by its inputs.
    int clockFramesPerSecond = 0;
    // The store file at launch (its encoded bytes); empty: no saved game.
    std::string store;
    std::vector<ReplayInput> inputs;
    int64_t frames = 0;

    bool operator==(const Replay&) const = default;
};

class ReplayFile {
public:
    static std::string encode(const Replay& replay);
    // Nullopt with the reason in error for anything but a whole, valid replay
    // of this format version recorded by this build (an empty build accepts
    // any build, for tools that only look).
    static std::optional<Replay> decode(std::string_view text, std::string_view build,
                                        std::string& error);

    // Writes through a temporary file, so a failed save leaves no half file.
    static bool save(const std::string& path, const Replay& replay, std::string& error);
    static std::optional<Replay> load(const std::string& path, std::string_view build,
                                      std::string& error);
};

}  // namespace kk::desktop
