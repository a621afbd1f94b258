/*
 * Launches into the demonstration scene, reporting failure when it cannot be made, and stops the
 * director's animation while the application is in the background.
 */
#include "host/desktop/DemoApplication.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/DemoScene.h"

namespace kk::desktop {

bool DemoApplication::applicationDidFinishLaunching() {
    // Set before the scene is created, since its init already looks for files through FileUtils.
    engine::FileUtils::instance().setSearchPaths(
        {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});
    engine::RefPtr<DemoScene> scene = DemoScene::create();
    if (!scene) return false;
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

}  // namespace kk::desktop
