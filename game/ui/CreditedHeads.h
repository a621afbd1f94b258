// CreditedHeads: heads already written to the player's stored total whose
// flying head has not reached the counter yet. Made at the credit, landed by
// the head on arrival; one that goes without landing (its head, or the timed
// step that would have thrown it, torn down with the scene) moves its worth
// into the live count unshown, so the count and the store agree again.
#pragma once

#include <cstdint>
#include <memory>

class CreditedHeads {
public:
    // Credits heads to the top bar's heads in flight; the caller stores and
    // flushes them with what marks them paid (TopBarLayer::storeMoney).
    static std::shared_ptr<CreditedHeads> credit(double heads);
    ~CreditedHeads();
    CreditedHeads(const CreditedHeads&) = delete;
    CreditedHeads& operator=(const CreditedHeads&) = delete;

    double heads() const { return heads_; }
    // The head arrived: the counter rises, bounces and sounds. Once only.
    void land();

private:
    CreditedHeads(double heads, uint64_t mark) : heads_(heads), mark_(mark) {}
    void settle(bool shown);

    double heads_;
    uint64_t mark_;
    bool landed_ = false;
};
