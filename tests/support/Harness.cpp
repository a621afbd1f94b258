/*
 * Sets up the engine's process-wide state (director, main thread queue, random seed, clock, file
 * layer and shared store) for one test and takes it down again in the destructor. Input and frames
 * go straight to the current director, so a test drives the game by alternating touches and steps.
 * Because that state is shared, two harnesses must not be alive at once.
 */
#include "tests/support/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"

namespace kk::testing {
namespace {

// A function-local static is built on first use, so a hook can be installed even from another
// file's static initialiser. It belongs to no single harness and stays set after one is destroyed.
std::function<bool(const std::string&)>& screenshotHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

// mkdtemp overwrites the X's in place, hence the writable string. The result is empty when no
// folder could be made.
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kk-harness-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Tests a node before its children, so a parent wins over a descendant of the same name. A null
// root, as when no scene is running, finds nothing.
engine::Node* findDepthFirst(engine::Node* node, std::string_view name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (auto& child : node->getChildren())
        if (engine::Node* found = findDepthFirst(child.get(), name)) return found;
    return nullptr;
}

}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(std::move(options)) {
    // Leftovers of an earlier test go first, and the seed and clock are set before the store is
    // loaded or an application can start.
    engine::Director::destroyInstance();
    engine::MainThreadQueue::instance().clear();
    engine::Random::seed(options_.seed);
    clock_ = std::make_shared<engine::ManualClock>(options_.startTime);
    engine::Clock::install(clock_);

    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDir();
        // Only a folder made here is removed by the destructor; one passed in stays for the next
        // harness to reopen.
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
    }
    engine::FileUtils::resetInstance();
    auto& files = engine::FileUtils::instance();
    files.setWritablePath(dataDir_);
    if (!options_.resourceRoot.empty()) files.setResourceRoot(options_.resourceRoot);
    reloadStore();
}

Harness::~Harness() {
    // The application is destroyed while the director, store and clock it may use are still in
    // place.
    app_.reset();
    engine::Director::destroyInstance();
    engine::MainThreadQueue::instance().clear();
    engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
    engine::Clock::install(nullptr);
    engine::FileUtils::resetInstance();
    if (ownsDataDir_ && !dataDir_.empty()) {
        // The error_code form reports a failed removal without throwing a filesystem error, which
        // would end the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

bool Harness::start(std::unique_ptr<engine::Application> app) {
    app_ = std::move(app);
    // A null application returns false. One whose launch fails is still kept until the harness
    // goes.
    return app_ && app_->applicationDidFinishLaunching();
}

void Harness::stepFrames(int frames, float dt) {
    auto* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(dt);
        ++frames_;
    }
}

void Harness::stepSeconds(double seconds, float dt) {
    // The added half rounds to the nearest frame. As a float, 1/60 is slightly too large, so one
    // second divides to just under 60 and would be cut to 59 without it.
    stepFrames(static_cast<int>(seconds / dt + 0.5), dt);
}

void Harness::touchDown(engine::Vec2 at, int id) {
    engine::Director::getInstance()->getEventDispatcher().touchBegan(id, at);
}

void Harness::touchMove(engine::Vec2 at, int id) {
    engine::Director::getInstance()->getEventDispatcher().touchMoved(id, at);
}

void Harness::touchUp(engine::Vec2 at, int id) {
    engine::Director::getInstance()->getEventDispatcher().touchEnded(id, at);
}

// No frame follows the release, so a test that waits for later effects has to step on itself.
void Harness::tap(engine::Vec2 at, int id) {
    touchDown(at, id);
    stepFrames(1);
    touchUp(at, id);
}

engine::Node* Harness::findNode(std::string_view name) const {
    return findDepthFirst(engine::Director::getInstance()->getRunningScene(), name);
}

bool Harness::tapNode(std::string_view name) {
    engine::Node* node = findNode(name);
    if (!node) return false;
    engine::Size size = node->getContentSize();
    // The centre is taken in the node's own space, (50, 20) for a size of 100 by 40, then
    // converted to world space. The touch is sent by position, not to the node itself.
    tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    return true;
}

void Harness::pressBack() {
    engine::Director::getInstance()->getEventDispatcher().keyReleased(engine::KeyCode::Back);
}

void Harness::sendToBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void Harness::bringToForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

engine::KeyValueStore& Harness::store() { return engine::KeyValueStore::shared(); }

// Changes that were not flushed are lost. Call store() again afterwards instead of keeping an
// earlier reference.
void Harness::reloadStore() {
    auto store = std::make_unique<engine::KeyValueStore>(dataDir_);
    store->load();
    engine::KeyValueStore::installShared(std::move(store));
}

bool Harness::saveScreenshot(const std::string& path) {
    auto& hook = screenshotHook();
    // Without an installed hook this returns false and writes nothing.
    return hook && hook(path);
}

void Harness::setScreenshotHook(std::function<bool(const std::string&)> hook) {
    screenshotHook() = std::move(hook);
}

}  // namespace kk::testing
