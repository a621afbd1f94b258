// PromoRedemption: the battlefield's promo-code redemption. A code the host
// hands in waits in the store; the field's frame loop sends it to the promo
// server, and the server's answer clears it and pays its reward, in one
// flush, then lays the reward panel over the field that is running by then.
// The game scene's promo handlers hand over here.
#pragma once

#include <functional>

class Battlefield;

namespace PromoRedemption {

// The field running when an answer arrives (the one that sent the code may
// have been replaced meanwhile); null while none runs.
using RunningField = std::function<Battlefield*()>;

// A code was handed in: the field checks for it again.
void codeArrived(Battlefield& field);
// Sends the stored code to the promo server; a code no server could take is
// dropped and the player told over `field`.
void send(Battlefield& field, RunningField running);

}  // namespace PromoRedemption
