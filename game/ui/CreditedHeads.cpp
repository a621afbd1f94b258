#include "game/ui/CreditedHeads.h"

#include "game/ui/TopBarLayer.h"

std::shared_ptr<CreditedHeads> CreditedHeads::credit(double heads) {
    const uint64_t mark = TopBarLayer::getInstance()->creditInFlight(heads);
    return std::shared_ptr<CreditedHeads>(new CreditedHeads(heads, mark));
}

CreditedHeads::~CreditedHeads() { settle(false); }

void CreditedHeads::land() { settle(true); }

void CreditedHeads::settle(bool shown) {
    if (landed_) return;
    landed_ = true;
    TopBarLayer::landInFlight(heads_, mark_, shown);
}
