#include "game/battle/SlashPool.h"

#include "game/battle/Kougeki.h"

using engine::RefPtr;
using engine::Vec2;

RefPtr<SlashPool> SlashPool::create() {
    RefPtr<SlashPool> pool(new SlashPool());
    pool->idle_.reserve(kKept);
    return pool;
}

SlashPool::~SlashPool() = default;

RefPtr<Kougeki> SlashPool::take(Vec2 position, Vec2 second, bool critical) {
    RefPtr<Kougeki> slash;
    // One that someone else still holds is theirs to look at: it is not reused.
    while (!idle_.empty() && !slash) {
        slash = std::move(idle_.back());
        idle_.pop_back();
        if (slash->referenceCount() != 1 || slash->getParent()) slash.reset();
    }
    if (slash) {
        slash->place(position, second, critical);
    } else {
        slash = Kougeki::createKougeki(position, second, critical);
        if (!slash) return nullptr;
        slash->prepareLooks();
    }
    if (!closed_) slash->pool_ = RefPtr<SlashPool>(this);
    return slash;
}

void SlashPool::giveBack(Kougeki* slash) {
    if (closed_ || idle_.size() >= kKept || slash->getParent()) return;
    idle_.emplace_back(slash);
}

void SlashPool::close() {
    closed_ = true;
    idle_.clear();
}
