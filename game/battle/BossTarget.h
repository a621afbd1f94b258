// BossTarget: what the blows of the battlefield need of the boss standing on
// it: its hit points, read and written directly by the battle code, its
// reaction to a hit and its death. The boss sprite derives from it.
#pragma once

#include "engine/render/Sprite.h"

class BossTarget : public engine::Sprite {
public:
    // The shake and bleeding of one hit.
    virtual void atack() = 0;
    // The slow-motion death.
    virtual void dead() = 0;

    double maxHp = 0;
    double hp = 0;
};
