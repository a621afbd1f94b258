// The desktop game: parses the command line and runs the app in a window.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/desktop/DemoApplication.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/LayoutPreviewApplication.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = kk::desktop::DesktopOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "kubikatana: %s\n%s", error.c_str(),
                     kk::desktop::DesktopOptions::usage().c_str());
        return 2;
    }
    std::unique_ptr<engine::Application> app;
    if (!options->layout.empty())
        app = std::make_unique<kk::desktop::LayoutPreviewApplication>(options->layout);
    else
        app = std::make_unique<kk::desktop::DemoApplication>();
    return kk::desktop::DesktopHost(*options).run(*app);
}
