#include "game/battle/OssanPool.h"

#include <algorithm>

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/battle/Charas.h"
#include "game/battle/Kougeki.h"
#include "game/battle/Kubi.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr int kDefaultStep = 14;
constexpr float kDeathFadeSeconds = 0.5f;
// A replacing front soldier this far left cannot be beaten: stop looking.
constexpr float kLeftEdgeX = 1;
constexpr float kSlashDrop = 100;

// Every controller made from program start has a pool.
const bool factoryInstalled = (OssanPool::installFactory(), true);

}  // namespace

void OssanPool::installFactory() {
    OssanController::setPoolFactory([](int stage) -> RefPtr<SoldierPool> {
        // The controller is not yet reachable while it builds its pool, so
        // the step comes straight from the store, as the controller reads it.
        const int step =
            engine::KeyValueStore::shared().getInt(keys::enemy_speed_step, kDefaultStep);
        return create(stage, step);
    });
}

OssanPool* OssanPool::current() {
    (void)factoryInstalled;
    return OssanController::getInstance()->soldiers<OssanPool>();
}

RefPtr<OssanPool> OssanPool::create(int stage, int step) {
    return engine::makeRef<OssanPool>(stage, step);
}

bool OssanPool::init(int stage, int step) {
    stage_ = stage;
    // The soldiers' pictures come from the sheet; register it if the scene has not yet.
    if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ochiA_01.png"))
        TexturePacker::Charas::addSpriteFramesToCache();
    for (int slot = 0; slot < kSoldiers; ++slot) {
        const int kind = int(engine::Random::next() & 1u) + 1;
        RefPtr<Ossan> soldier = Ossan::createOssan(kind, slot, stage, 0, false, kWaitingPlace);
        if (!soldier) return false;
        soldier->setWalkRules(step, this);
        soldiers_[size_t(slot)] = soldier;
    }
    return true;
}

OssanPool::~OssanPool() {
    slashes_->close();
    // Someone else may still hold a soldier; it must not ask a gone pool.
    for (auto& soldier : soldiers_)
        if (soldier) soldier->setWalkRules(soldier->getStep(), nullptr);
}

int OssanPool::fieldLimit() {
    return OssanController::hasInstance() ? OssanController::getInstance()->get_enemy_cnt() : 0;
}

Ossan* OssanPool::createAndGetOssan(int /*stage*/) {
    if (get_ochicnt() >= fieldLimit()) return nullptr;
    Ossan* free = nullptr;
    for (auto& soldier : soldiers_) {
        if (soldier && !soldier->isActive()) {
            free = soldier.get();
            break;
        }
    }
    if (!free) return nullptr;
    const float y = kLaneSpacing * float(engine::Random::below(kLanes));
    const engine::Size size = free->getContentSize();
    if (!getInRectInit(engine::Rect(kEntryX, y, size.width, size.height))) return nullptr;
    free->setPlace({kEntryX, y});
    return free;
}

int OssanPool::get_ochicnt() const {
    int count = 0;
    for (const auto& soldier : soldiers_) count += (soldier && soldier->isActive()) ? 1 : 0;
    return count;
}

Ossan* OssanPool::getFrontOssan(const engine::Node* panel) const {
    if (!panel) return nullptr;
    const engine::Rect zone(0, 0, kAttackZoneRight - panel->getPositionX(),
                            panel->getContentSize().height);
    Ossan* choice = nullptr;
    for (const auto& soldier : soldiers_) {
        if (!soldier || !soldier->isActive() || soldier->isTargeted()) continue;
        if (!soldier->getBoundingBox().intersectsRect(zone)) continue;
        if (!choice) {
            choice = soldier.get();
            continue;
        }
        if (soldier->getPositionX() < choice->getPositionX()) {
            choice = soldier.get();
            if (choice->getPositionX() <= kLeftEdgeX) break;
        }
    }
    return choice;
}

int OssanPool::spendBudget(const engine::Node* panel, double budget, bool critical,
                           engine::Node* container, Vec2 headTarget,
                           const std::function<void(Vec2)>& afterKill) {
    int kills = 0;
    while (budget > 0) {
        Ossan* front = getFrontOssan(panel);
        if (!front) break;
        front->setTargeted(true);
        const int hp = front->getHp();
        int dealt = hp;
        if (budget >= hp) {
            budget -= hp;
        } else {
            dealt = static_cast<int>(budget);
            budget = 0;
        }
        const engine::Size size = front->getContentSize();
        const Vec2 centre =
            front->getPosition() + Vec2(size.width / 2, size.height / 2) + panel->getPosition();
        if (attackEnemy(front, centre, headTarget, container, dealt, critical)) {
            ++kills;
            if (afterKill) afterKill(centre);
        }
    }
    return kills;
}

bool OssanPool::attackEnemy(Ossan* soldier, Vec2 point, Vec2 target, engine::Node* container,
                            int damage, bool critical) {
    if (!soldier) return false;
    const bool killed = soldier->attack(damage);
    if (killed) {
        soldier->runAction(engine::Sequence::create({
            engine::FadeOut::create(kDeathFadeSeconds),
            engine::CallFunc::create([soldier] { soldier->leaveField(); }),
        }));
        if (container) {
            if (RefPtr<Kubi> head =
                    Kubi::createKubi(point, target, soldier->getKind(), soldier->getHeads()))
                container->addChild(head, kEffectOrder);
        }
    }
    if (container) {
        const Vec2 second{point.x + soldier->getContentSize().width, point.y - kSlashDrop};
        if (RefPtr<Kougeki> slash = slashes_->take(point, second, critical))
            container->addChild(slash, kEffectOrder);
    }
    return killed;
}

bool OssanPool::getInRect(const engine::Rect& rect, int slot) const {
    for (const auto& soldier : soldiers_) {
        if (!soldier || !soldier->isActive() || soldier->isFallen()) continue;
        if (soldier->getSlot() == slot) continue;
        if (soldier->getPositionX() >= rect.minX()) continue;
        if (soldier->getBoundingBoxCustom().intersectsRect(rect)) return false;
    }
    return true;
}

bool OssanPool::getInRectInit(const engine::Rect& rect) const {
    for (const auto& soldier : soldiers_) {
        if (!soldier || !soldier->isActive() || soldier->isDead()) continue;
        if (soldier->getBoundingBoxCustom().intersectsRect(rect)) return false;
    }
    return true;
}

void OssanPool::clearOssan() {
    for (auto& soldier : soldiers_)
        if (soldier && soldier->isActive() && soldier->IsFrameout()) soldier->leaveField();
}

void OssanPool::return_ochimusya() {
    const int slots = std::clamp(fieldLimit(), 0, kSoldiers);
    for (int slot = 0; slot < slots; ++slot) {
        Ossan* soldier = soldiers_[size_t(slot)].get();
        if (soldier && soldier->isActive()) soldier->retreat();
    }
}

void OssanPool::removeAll() {
    for (auto& soldier : soldiers_) {
        if (!soldier) continue;
        soldier->leaveField();
        soldier->setWalkRules(soldier->getStep(), nullptr);
        soldier.reset();
    }
}
