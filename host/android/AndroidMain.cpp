// The entry of the Android game library: SDL's activity loads the library
// and runs SDL_main on its own thread once its surface exists.
#include <SDL_main.h>

#include "host/android/AndroidHost.h"

// SDL's activity looks the entry up by this name in the main library.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    return kk::android::AndroidHost().run();
}
