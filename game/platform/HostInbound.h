// HostInbound: what the host application reports back to the game. The
// host calls these from its own thread (the JNI entry points, the desktop
// host's panels); each only posts its work to the main thread, where the
// store, the events and the scene belong. Nothing runs before the next frame.
#pragma once

#include <string>

namespace HostInbound {

// A promo code collected by the host: stored with its flag, then "tokuten_get".
void tokutencode(std::string code);
// The share permission was granted: one "proc_share", 1.0 s later.
void ongrantcheck();
// The store finished a transaction: "store_result".
void storeresult();
// A purchase went through in the host's store: marks `shop_item_buy` (not flushed).
void setbuy();
// A watched video, a closed interstitial, a finished share: "unityAdsVideCompleted"
// once, when the game had asked for it (`here_check`).
void videoCompleted();
// A social-network share ended: "sns_share_result" / "sns_share_result_txt".
void snsResult();
void snsResultTxt();

}  // namespace HostInbound
