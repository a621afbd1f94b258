// AndroidHost: the game on the phone, run by SDL's activity through SDL_main
// (AndroidMain.cpp). It reads the resources from the app's package (the
// file layer's search paths, relative to the package's assets), keeps the
// saved game in the app's internal storage, opens SDL's window (full screen,
// OpenGL ES 2) and the mixer, launches the application delegate and runs the
// frame loop every host shares (engine::SdlHostLoop): the activity's pause
// and resume, low memory and termination, fingers and the back key come in
// as SDL events. The host services (store, videos, banners, the outbound
// bridge) were installed by the library's JNI_OnLoad before this runs.
#pragma once

#include <string>

namespace kk::android {

class AndroidHost {
public:
    // The process exit code: 0 when the game ended normally (the back key's quit).
    int run();

private:
    bool prepareFiles();
    // The folder for the saved game: the app's internal storage on the phone.
    static std::string writableFolder();
};

}  // namespace kk::android
