#include "SoundFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/io/FileUtils.h"

namespace testutil {

namespace {

void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace

SoundFolder::SoundFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kk-audio-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    std::filesystem::create_directory(root_ + "/sound");
    writeTone(path("beep.wav"), 0.25);
    writeTone(path("tone.wav"), 2.0);
    writeFile(path("broken.wav"), "RIFFjunkWAVEfmt not really a sound at all");

    engine::FileUtils::resetInstance();
    engine::FileUtils::instance().setResourceRoot(root_);
    engine::FileUtils::instance().setSearchPaths({"sound"});
}

SoundFolder::~SoundFolder() {
    engine::FileUtils::resetInstance();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void SoundFolder::writeTone(const std::string& path, double seconds) {
    constexpr uint32_t kRate = 44100;
    constexpr uint16_t kChannels = 2;
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    const uint32_t dataBytes = frames * kChannels * 2;

    std::string wav = "RIFF";
    put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, kChannels);
    put32(wav, kRate);
    put32(wav, kRate * kChannels * 2);
    put16(wav, kChannels * 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto sample =
            static_cast<int16_t>(std::lround(8000.0 * std::sin(2 * M_PI * 440 * t)));
        for (int c = 0; c < kChannels; ++c) put16(wav, static_cast<uint16_t>(sample));
    }
    writeFile(path, wav);
}

}  // namespace testutil
