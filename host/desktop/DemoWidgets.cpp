// The demonstration scene's widgets: built only when the widget library is.
#include "host/desktop/DemoScene.h"

namespace kk::desktop {

void DemoScene::addWidgets(const std::string& /*font*/) {
    // Buttons and a list go here once the widget library (engine/ui) is
    // linked into the host.
}

}  // namespace kk::desktop
