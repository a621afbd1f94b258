// ShopKaiwa: the shop keeper's conversations, from "shop_kaiwa.json", in a
// window that dims the screen behind it. Reading one to the end records it,
// so the shop tells its story once.
//
//   ShopKaiwa::getInstance()->openKaiwaDialog(gameScene, 1, "", [] { ... });
#pragma once

#include <string>

#include "game/story/KaiwaDialog.h"

class ShopKaiwa : public KaiwaDialog {
public:
    static constexpr const char* kLayout = "ShopKaiwaLayer.csb";
    static constexpr const char* kConversations = "shop_kaiwa.json";

    static ShopKaiwa* getInstance();
    // Forgets the instance (tests); a window on screen goes on with a fresh one.
    static void destroyInstance();

    // Plays shop conversation `id` over parent; onEnd runs after the window
    // has gone. `text` is not shown.
    void openKaiwaDialog(engine::Node* parent, int id, const std::string& text,
                         const Callback& onEnd);

private:
    static ShopKaiwa* m_mySingleton;

    void markRead(int id) override;
};
