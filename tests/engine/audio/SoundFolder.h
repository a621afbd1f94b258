// A temporary resource root with a few sounds made on the spot, installed
// as FileUtils's root with the search path "sound": "beep.wav" (a quarter
// second), "tone.wav" (two seconds), "broken.wav" (not a sound at all).
// FileUtils is blank again afterwards.
#pragma once

#include <string>

namespace testutil {

class SoundFolder {
public:
    SoundFolder();
    ~SoundFolder();
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& name) const { return root_ + "/sound/" + name; }

    // A 16-bit stereo 44.1 kHz sine tone of the given length.
    static void writeTone(const std::string& path, double seconds);

private:
    std::string root_;
};

}  // namespace testutil
