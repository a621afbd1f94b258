// The desktop game: parses the command line and runs the app in a window.
#include <cstdio>
#include <string>
#include <vector>

#include "host/desktop/DemoApplication.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = kk::desktop::DesktopOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "kubikatana: %s\n%s", error.c_str(),
                     kk::desktop::DesktopOptions::usage().c_str());
        return 2;
    }
    kk::desktop::DemoApplication app;
    return kk::desktop::DesktopHost(*options).run(app);
}
