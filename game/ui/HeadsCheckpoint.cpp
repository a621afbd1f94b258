#include "game/ui/HeadsCheckpoint.h"

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/TopBarLayer.h"

bool HeadsCheckpoint::save() {
    TopBarLayer::getInstance()->storeMoney();
    auto& store = engine::KeyValueStore::shared();
    store.setInt(keys::background_time, static_cast<int32_t>(engine::Clock::now()));
    return store.flush();
}
