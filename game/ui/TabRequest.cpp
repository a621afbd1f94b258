/*
 * Clicks, then stores the number before dispatching the event, so a listener that reads the key at
 * once finds the new tab.
 */
#include "game/ui/TabRequest.h"

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/EffectSound.h"

void TabRequest::send(int tab) {
    EffectSound::play(EffectSound::kClick);
    auto& store = engine::KeyValueStore::shared();
    store.setInt(keys::tab_change, tab);
    store.flush();
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(events::tab_change);
}
