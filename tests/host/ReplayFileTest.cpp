// The replay file: what it keeps comes back exactly, and anything but a whole
// replay of this format and build is refused with the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Crc32c.h"
#include "engine/io/KeyValueStore.h"
#include "host/desktop/ReplayFile.h"

namespace kk::desktop {
namespace {

constexpr const char* kBuild = "1.0 r0123456789ab data 0011223344556677";

Replay sampleReplay() {
    engine::KeyValueStore store;
    store.setInt("now_stage", 3);
    store.setString("odd key\n with \"bytes\"", std::string("\0\xff", 2));
    Replay replay;
    replay.build = kBuild;
    replay.seed = 4294967295u;
    replay.clockStart = 1'700'000'000;
    replay.clockFramesPerSecond = 60;
    replay.store = store.encode(7);
    using Kind = ReplayInput::Kind;
    replay.inputs = {
        {.frame = 0, .kind = Kind::TouchDown, .touchId = 0, .at = {320.25f, 0.1f}},
        {.frame = 0, .kind = Kind::TouchMove, .touchId = 0, .at = {-3.0e-7f, 1135.999f}},
        {.frame = 1, .kind = Kind::TouchUp, .touchId = 0, .at = {639.f, 1136.f}},
        {.frame = 1, .kind = Kind::TouchCancel, .touchId = 2, .at = {1.f, 2.f}},
        {.frame = 5, .kind = Kind::Key, .code = 0},
        {.frame = 5, .kind = Kind::Text, .text = "a b\n\xe4\xb8\xad"},
        {.frame = 5, .kind = Kind::Edit, .code = 2},
        {.frame = 9, .kind = Kind::Suspend},
        {.frame = 9, .kind = Kind::Clock, .seconds = 1'700'003'600},
        {.frame = 9, .kind = Kind::Resume},
    };
    replay.frames = 12;
    return replay;
}

// The text with its checksum line made to fit again, as an editor would.
std::string withFreshChecksum(std::string text) {
    const size_t crcLine = text.rfind("crc32c ");
    text.resize(crcLine);
    char line[32];
    std::snprintf(line, sizeof line, "crc32c %08x\n", unsigned(engine::crc32c(text)));
    return text + line;
}

std::string replaceLine(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ReplayFileTest, EverythingKeptComesBackExactly) {
    const Replay replay = sampleReplay();
    std::string error;
    auto back = ReplayFile::decode(ReplayFile::encode(replay), kBuild, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, replay);

    Replay empty;
    empty.build = kBuild;
    back = ReplayFile::decode(ReplayFile::encode(empty), kBuild, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, empty);
}

TEST(ReplayFileTest, RefusesWhatIsNotAWholeReplayOfThisGame) {
    const std::string good = ReplayFile::encode(sampleReplay());
    const std::string damaged = "the replay file is damaged";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "not a replay file"},
        {"another program's file", "PK\x03\x04 whatever\n", "not a replay file"},
        {"a later format", replaceLine(good, "kubikatana-replay 1\n", "kubikatana-replay 2\n"),
         "format version 2; this game plays format version 1"},
        {"another build",
         withFreshChecksum(replaceLine(good, kBuild, "1.0 r0123456789ab data ffffffffffffffff")),
         "recorded by another build of the game (1.0 r0123456789ab data ffffffffffffffff)"},
        {"cut short", good.substr(0, good.size() / 2), damaged.c_str()},
        {"cut before its checksum", good.substr(0, good.rfind("crc32c ")), damaged.c_str()},
        {"one byte changed", replaceLine(good, "5 key back", "5 key menu"), "checksum"},
        {"inputs out of order", withFreshChecksum(replaceLine(good, "9 suspend", "4 suspend")),
         "not an input in order"},
        {"an input after the end", withFreshChecksum(replaceLine(good, "end 12", "end 8")),
         "end line does not fit"},
        {"an unknown input", withFreshChecksum(replaceLine(good, "9 resume", "9 jump")),
         "not an input in order"},
        {"a touch without its point",
         withFreshChecksum(replaceLine(good, "1 cancel 2 1 2", "1 cancel 2 1")),
         "not an input in order"},
        {"a saved game that is not one",
         withFreshChecksum(replaceLine(good, "store ", "store QUJD")), "saved game"},
        {"lines after the end",
         withFreshChecksum(replaceLine(good, "end 12\n", "end 12\n9 resume\n")), "after its end"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayFile::decode(c.text, kBuild, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

// Numbers at the edges of 64 bits would overflow the session's clock and the
// game's time arithmetic: the reader bounds every number it reads.
TEST(ReplayFileTest, RefusesNumbersBeyondTheBoundsOfAReplay) {
    const std::string good = ReplayFile::encode(sampleReplay());
    const std::string kMax = "9223372036854775807";
    const std::string kMin = "-9223372036854775808";
    struct Case {
        const char* name;
        std::string from, to;
        const char* says;
    } cases[] = {
        {"the largest clock start", "clock 1700000000 60", "clock " + kMax + " 60", "clock line"},
        {"the smallest clock start", "clock 1700000000 60", "clock " + kMin + " 60", "clock line"},
        {"a clock before 1970", "clock 1700000000 60", "clock -1 60", "clock line"},
        {"a clock pace beyond reason", "clock 1700000000 60", "clock 1700000000 2147483647",
         "clock line"},
        {"the largest clock jump", "9 clock 1700003600", "9 clock " + kMax, "not an input"},
        {"the smallest clock jump", "9 clock 1700003600", "9 clock " + kMin, "not an input"},
        {"the largest input frame", "9 resume", kMax + " resume", "not an input"},
        {"the largest end", "end 12", "end " + kMax, "end line"},
        {"a huge touch id", "1 cancel 2 1 2", "1 cancel 2147483647 1 2", "not an input"},
        {"a negative touch id", "1 cancel 2 1 2", "1 cancel -1 1 2", "not an input"},
        {"a point far off the screen", "1 cancel 2 1 2", "1 cancel 2 1e30 2", "not an input"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(
            ReplayFile::decode(withFreshChecksum(replaceLine(good, c.from, c.to)), kBuild, error))
            << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // The bounds themselves are kept.
    Replay edges = sampleReplay();
    edges.clockStart = Replay::kMaxClock;
    edges.clockFramesPerSecond = Replay::kMaxClockFramesPerSecond;
    edges.inputs[8].seconds = Replay::kMaxClock;
    edges.frames = Replay::kMaxFrames;
    std::string error;
    auto back = ReplayFile::decode(ReplayFile::encode(edges), kBuild, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, edges);
}

TEST(ReplayFileTest, SavesAndLoadsThroughAFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kk_replay_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "session.replay").string();
    std::string error;
    ASSERT_TRUE(ReplayFile::save(path, sampleReplay(), error)) << error;
    auto back = ReplayFile::load(path, kBuild, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, sampleReplay());

    EXPECT_FALSE(ReplayFile::load((folder / "missing.replay").string(), kBuild, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_FALSE(
        ReplayFile::save((folder / "no" / "folder.replay").string(), sampleReplay(), error));
    EXPECT_NE(error.find("could not save"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kk::desktop
