// NavBarLayer: the five tab buttons along the bottom edge (btn1 .. btn5 in
// the Panel_bg of the scene's "navbar" node, tagged with their tab numbers).
// A completed tap on one makes it untouchable and asks for its tab; it
// becomes touchable again through setButtons or setButtonEnable, which the
// tab change calls once it is done. Which buttons show is stored per tab
// (`navbar%d_visible`), revealed one by one by the tutorial.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Widget.h"

class NavBarLayer : public engine::Ref {
public:
    static constexpr int kTabCount = 5;

    // Created on first use; lives for the process.
    static NavBarLayer* getInstance();
    // Forgets the instance so the next getInstance starts afresh (tests).
    static void destroyInstance();

    // Records in the tab-bar node's lookup each node the bar needs that is missing.
    static void requireNodes(engine::ui::LayoutNodes& navBar);
    // Binds the tab-bar node; a node that lacks what the bar needs is refused
    // (false, the reason on stderr) and the bar is left unbound.
    bool initNode(engine::Node* navBar);
    // Tags and wires the five buttons; the selected one dimmed and untouchable.
    // Nothing while no bar is bound.
    void setButtons(int selected);
    // Every button but the selected one touchable and bright.
    void setButtonEnable(int selected);
    // Shows exactly the buttons whose `navbar%d_visible` is true.
    void setButtonVisible();
    // Button n on screen, for the tutorial spotlight (106 to the left on a tablet).
    engine::Rect getButtonRect(int n) const;

private:
    static NavBarLayer* m_mySingleton;

    NavBarLayer();
    engine::ui::Widget* button(int n) const;

    engine::ui::Widget::TouchEventCallback touchHandler_;
    engine::RefPtr<engine::Node> bar_;
};
