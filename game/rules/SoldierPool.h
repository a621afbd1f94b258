// The battlefield's pool of foot soldiers, as the enemy controller holds it.
// The battle layer implements it (the 100 pre-made soldiers, spawning, front
// soldier, blows) and installs a factory with OssanController::setPoolFactory;
// the rules layer only creates it, in its place in the controller's start-up,
// and empties it when the controller is destroyed.
#pragma once

#include "engine/core/Ref.h"

class SoldierPool : public engine::Ref {
public:
    // Removes every soldier from the field and empties its slot.
    virtual void removeAll() = 0;
};
