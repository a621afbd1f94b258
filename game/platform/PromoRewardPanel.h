// PromoRewardPanel: the reward of a redeemed promo code, laid over the
// battlefield on the reward screen's layout without its victory banner and ray:
// the boss tickets or the elixirs, a turning glow behind them and a button
// that takes the panel away. The reward itself is paid before the panel is
// built, so a damaged layout (named on stderr) costs the player nothing.
#pragma once

#include "engine/core/Node.h"

class Battlefield;
struct PromoReply;

namespace PromoRewardPanel {

inline constexpr const char* kLayout = "BossWinLayer.csb";
inline constexpr const char* kName = "promo_reward_panel";

// The panel for a reply that grants something, added over the field; null
// when the layout could not be built.
engine::Node* show(Battlefield& field, const PromoReply& reply);

}  // namespace PromoRewardPanel
