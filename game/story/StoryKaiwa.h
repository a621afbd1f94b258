// StoryKaiwa: the story conversations that carry the tutorial, from
// "story_kaiwa.json", in a window that leaves the field visible around it.
// Opening one records that it started and, while it plays, which one it is,
// so a conversation cut short by closing the game plays again from its first
// line at the next start; reading it to the end records that it ended.
//
//   StoryKaiwa::getInstance()->openKaiwaDialog(scene, 4, "", [] { ... });
#pragma once

#include <string>

#include "game/story/KaiwaDialog.h"

class StoryKaiwa : public KaiwaDialog {
public:
    static constexpr const char* kLayout = "StoryKaiwaLayer.csb";
    static constexpr const char* kConversations = "story_kaiwa.json";

    static StoryKaiwa* getInstance();
    // Forgets the instance (tests); a window on screen goes on with a fresh one.
    static void destroyInstance();

    // Plays story conversation `id` over parent; onEnd runs after the window
    // has gone. `text` is not shown. writeWithEnd: see KaiwaDialog::open.
    void openKaiwaDialog(engine::Node* parent, int id, const std::string& text,
                         const Callback& onEnd, const Callback& writeWithEnd = {});

private:
    static StoryKaiwa* m_mySingleton;

    void markOpened(int id) override;
    void markPlaying(int id) override;
    void markRead(int id) override;
};
