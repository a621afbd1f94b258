// BossTarget: the battlefield's view of whatever boss stands on it, which is
// what its strikes hit: its hit points, read and written directly by the
// blows, its reaction to a hit and its death. The boss sprite of the boss
// battle derives from it; the field never needs to know more of it.
#pragma once

#include "engine/render/Sprite.h"
#include "game/ui/Battlefield.h"

class BossTarget : public engine::Sprite {
public:
    // The shake and bleeding of one hit.
    virtual void atack() = 0;
    // The slow-motion death.
    virtual void dead() = 0;

    // Takes the boss standing on the field off it (there may be none).
    static void removeFrom(Battlefield& field) {
        if (!field.boss) return;
        field.boss->removeFromParent();
        field.boss = nullptr;
    }

    double maxHp = 0;
    double hp = 0;
};
