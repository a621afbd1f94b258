#include "game/story/StoryKaiwa.h"

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

StoryKaiwa* StoryKaiwa::m_mySingleton = nullptr;

namespace {
engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
}  // namespace

StoryKaiwa* StoryKaiwa::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new StoryKaiwa();
        m_mySingleton->retain();
        m_mySingleton->initialize();
    }
    return m_mySingleton;
}

void StoryKaiwa::destroyInstance() {
    if (!m_mySingleton) return;
    StoryKaiwa* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

void StoryKaiwa::openKaiwaDialog(engine::Node* parent, int id, const std::string&,
                                 const Callback& onEnd, const Callback& writeWithEnd) {
    open({kLayout, kConversations, true, [] { return static_cast<KaiwaDialog*>(getInstance()); }},
         parent, id, writeWithEnd, onEnd);
}

void StoryKaiwa::markOpened(int id) {
    store().setBool(KeyPattern::format(keys::story_start, id), true);
}

void StoryKaiwa::markPlaying(int id) {
    store().setBool(keys::tutorial_kaiwa_tyu, true);
    store().setInt(keys::tutorial_kaiwa_tyu_id, id);
}

void StoryKaiwa::markRead(int id) {
    store().setBool(KeyPattern::format(keys::story_end, id), true);
    store().setBool(keys::tutorial_kaiwa_tyu, false);
}
