// ShareScreenshot: the battlefield's share button. The picture is the
// battlefield as it stands, with the game's banner laid over its bottom edge,
// saved as "share_sc.png" in the writable folder and handed with the share
// text to the host's share sheet. A host that must still ask for the storage
// permission first gets a notice explaining why; it raises "proc_share"
// again once the player has agreed. GameScene::proc_share hands over to it.
#pragma once

#include <string>

class Battlefield;

namespace ShareScreenshot {

constexpr const char* kFileName = "share_sc.png";
constexpr const char* kBannerPicture = "640_100bnr.png";
constexpr const char* kSound = "share.mp3";
constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr const char* kPermissionNotice =
    "为了分享屏幕截图，需要保存图像的权限，请在下个画面进行同意。";
constexpr const char* kSaveFailedNotice = "无法保存截图，请稍后再试。";

// Three lines: the cheer with the game's hashtag, then the two store links.
std::string shareText();
// Takes the picture of the field and hands it to the share sheet, or asks
// for the permission first.
void share(Battlefield& field);

}  // namespace ShareScreenshot
