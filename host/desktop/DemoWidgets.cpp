// The demonstration scene's widgets: a button that restarts the sparks and a
// list that scrolls, built when the widget library is linked into the host.
#include "host/desktop/DemoScene.h"

#if KK_HAVE_ENGINE_UI
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#endif

namespace kk::desktop {

#if KK_HAVE_ENGINE_UI
void DemoScene::addWidgets(const std::string& font) {
    using namespace engine;
    if (RefPtr<ui::Button> button =
            ui::Button::create("ui_btn_normal.png", "ui_btn_pressed.png", "ui_btn_disabled.png")) {
        button->setPressedActionEnabled(true);
        if (!font.empty()) {
            button->setTitleFontName(font);
            button->setTitleFontSize(30);
            button->setTitleText("再来一次");
        }
        button->setPosition(480, 250);
        button->addClickEventListener([this](Ref*) {
            if (particles_) particles_->resetSystem();
        });
        addChild(button, 6);
    }
    RefPtr<ui::Panel> frame = ui::Panel::create();
    frame->setContentSize({200, 200});
    frame->setPosition(20, 140);
    frame->setBackgroundColor({20, 24, 40});
    frame->setBackgroundColorOpacity(160);
    addChild(frame, 6);
    RefPtr<ui::ListView> list = ui::ListView::create();
    list->setContentSize({200, 200});
    list->setItemsMargin(6);
    for (int i = 1; !font.empty() && i <= 12; ++i) {
        RefPtr<ui::Text> item = ui::Text::create("第 " + std::to_string(i) + " 关", font, 26);
        if (!item) break;
        item->setAnchorPoint({0, 0});
        item->setPositionX(16);
        list->pushBackCustomItem(item);
    }
    frame->addChild(list);
}
#else
void DemoScene::addWidgets(const std::string& /*font*/) {
    // Buttons and a list appear here once the widget library (engine/ui) is
    // built with the host.
}
#endif

}  // namespace kk::desktop
