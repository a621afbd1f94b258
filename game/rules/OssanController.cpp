#include "game/rules/OssanController.h"

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

OssanController* OssanController::m_mySingleton = nullptr;

namespace {
OssanController::PoolFactory& poolFactory() {
    static OssanController::PoolFactory factory;
    return factory;
}
}  // namespace

OssanController::OssanController() : GameRules(engine::KeyValueStore::shared()) {}

OssanController::~OssanController() = default;

OssanController* OssanController::getInstance() {
    if (!m_mySingleton) {
        auto controller = engine::makeRef<OssanController>();
        controller->retain();
        m_mySingleton = controller.get();
    }
    return m_mySingleton;
}

void OssanController::destroyInstance() {
    OssanController* controller = m_mySingleton;
    if (!controller) return;
    m_mySingleton = nullptr;
    if (controller->pool_) controller->pool_->removeAll();
    controller->release();
}

void OssanController::setPoolFactory(PoolFactory factory) { poolFactory() = std::move(factory); }

bool OssanController::init() {
    initialize();
    return true;
}

void OssanController::initialize() {
    poolStage_ = store().getInt(keys::now_stage, 1);
    if (poolFactory()) pool_ = poolFactory()(poolStage_);
    loadStoredNumbers();
    loadMasterData();
}
