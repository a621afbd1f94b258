#include "game/ui/Battlefield.h"

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"

void Battlefield::afterDelay(float seconds, std::function<void()> then) {
    layer().runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then))}));
}
