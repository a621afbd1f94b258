#include "game/platform/ShareScreenshot.h"

#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "game/platform/BuildSettings.h"
#include "game/platform/NativeSupport.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"
#include "game/ui/Msgbox.h"

namespace ShareScreenshot {

std::string shareText() {
    std::string text = "期待来世！ #Kessarin\n";
    text += "iOS→";
    text += build_settings::share_link_ios;
    text += "\nAndroid→";
    text += build_settings::share_link_android;
    text += "\n";
    return text;
}

void share(Battlefield& field) {
    engine::Layer& scene = field.layer();
    NativeSupport* bridge = NativeSupport::getInstance();
    // True while the host still has to ask the player: it raises "proc_share"
    // again once the permission is granted.
    if (bridge->checkSharePermission()) {
        Msgbox::getInstance()->openOKDialog(
            &scene, kPermissionNotice, [] { NativeSupport::getInstance()->grantPermission(); });
        return;
    }
    EffectSound::play(kSound);

    engine::FileUtils& files = engine::FileUtils::instance();
    files.removeFile(files.getWritablePath() + kFileName);

    const bool tablet = engine::KeyValueStore::shared().getBool(keys::device_ipad, false);
    const engine::Vec2 screenOrigin =
        tablet ? engine::Vec2{Battlefield::kTabletShift, 0} : engine::Vec2{};
    auto picture = engine::RenderTexture::create(kWidth, kHeight);
    auto banner = engine::Sprite::create(kBannerPicture);
    if (!picture) {
        Msgbox::getInstance()->openOKDialog(&scene, kSaveFailedNotice, [] {});
        return;
    }
    // The tablet's field stands right of the screen's edge: the picture starts where it does.
    picture->setCaptureOrigin(screenOrigin);
    picture->begin();
    picture->visit(&scene);
    if (banner) {
        banner->setAnchorPoint({0, 0});
        banner->setPosition(screenOrigin);
        picture->visit(banner.get());
    }
    picture->end();

    const bool saved =
        picture->saveToFile(kFileName, [](engine::RenderTexture*, const std::string& fullPath) {
            NativeSupport::getInstance()->openShare(fullPath, shareText());
        });
    if (!saved) Msgbox::getInstance()->openOKDialog(&scene, kSaveFailedNotice, [] {});
}

}  // namespace ShareScreenshot
