// The process-wide enemy controller: the game rules (GameRules, the base) plus
// the soldier pool of the battlefield. It is created on first use and
// destroyed at every scene restart, so each scene starts with the stage and
// stored numbers of that moment.
//
// How the two halves meet: the rules live in the base class and keep the
// names the rest of the game calls (getBonus, getBoss, set_attack_per_sec,
// numformat, ...). The pool is a SoldierPool made by the factory the battle
// layer installs; initialize() creates it before reading the stored numbers
// and the data files, and destroyInstance() empties it before the controller
// goes. The battle layer reaches its pool with soldiers<T>().
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/rules/GameRules.h"
#include "game/rules/SoldierPool.h"

class OssanController : public engine::Ref, public GameRules {
public:
    using PoolFactory = std::function<engine::RefPtr<SoldierPool>(int stage)>;

    // The controller, created and initialised on first use.
    static OssanController* getInstance();
    // Empties the pool and releases the controller; the next getInstance builds anew.
    static void destroyInstance();
    static bool hasInstance() { return m_mySingleton != nullptr; }
    // The factory of the pool for controllers created from now on (null: none).
    static void setPoolFactory(PoolFactory factory);

    OssanController();
    ~OssanController() override;

    // Start-up: the stage, the soldier pool, the stored numbers, the data files.
    bool init();
    void initialize();
    // The stage the soldiers of this controller were made for.
    int poolStage() const { return poolStage_; }

    SoldierPool* soldierPool() const { return pool_.get(); }
    template <class Pool>
    Pool* soldiers() const {
        return static_cast<Pool*>(pool_.get());
    }

private:
    static OssanController* m_mySingleton;

    engine::RefPtr<SoldierPool> pool_;
    int poolStage_ = 1;
};
