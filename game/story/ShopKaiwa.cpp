#include "game/story/ShopKaiwa.h"

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

ShopKaiwa* ShopKaiwa::m_mySingleton = nullptr;

ShopKaiwa* ShopKaiwa::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ShopKaiwa();
        m_mySingleton->retain();
        m_mySingleton->initialize();
    }
    return m_mySingleton;
}

void ShopKaiwa::destroyInstance() {
    if (!m_mySingleton) return;
    ShopKaiwa* gone = m_mySingleton;
    m_mySingleton = nullptr;
    gone->release();
}

void ShopKaiwa::openKaiwaDialog(engine::Node* parent, int id, const std::string&,
                                const Callback& onEnd) {
    open({kLayout, kConversations, false, [] { return static_cast<KaiwaDialog*>(getInstance()); }},
         parent, id, {}, onEnd);
}

void ShopKaiwa::markRead(int id) {
    engine::KeyValueStore::shared().setBool(KeyPattern::format(keys::shop_kaiwa_end, id), true);
}
