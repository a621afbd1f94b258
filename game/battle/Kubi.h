// A severed head flying from a kill (or a tap, or the offline chest) to the
// head counter. It spins along a curve for a second, shrinking on the second
// half, fades out in 0.1 s and then pays its heads: 1.1 s after it was made.
// A head still flying when the scene is torn down pays nothing, unless its
// heads were credited before it flew: those stay the player's.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class CreditedHeads;

class Kubi : public engine::Sprite {
public:
    static constexpr int kKindA = 1;  // "coin1.png"
    static constexpr int kKindB = 2;  // "coin2.png"
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.1f;

    // Where a head's heads go on arrival. The head counter of the top bar by
    // default; a test or a tool may put its own in place (null: back to the default).
    using Payout = std::function<void(double heads)>;
    static void setPayout(Payout payout);

    // heads are the base worth; the head adds the artifact-20 bonus to it. A
    // kind other than 1 or 2 flies without a picture.
    static engine::RefPtr<Kubi> createKubi(engine::Vec2 from, engine::Vec2 to, int kind, int heads);
    // A head whose heads, bonus included, were already credited to the store:
    // its arrival only lands them on the counter (or hands them to the payout
    // put in place).
    static engine::RefPtr<Kubi> createCreditedKubi(engine::Vec2 from, engine::Vec2 to, int kind,
                                                   std::shared_ptr<CreditedHeads> credit);
    // What a head of that base worth pays on arrival: plus the artifact-20 bonus.
    static int worthOf(int heads);
    using engine::Sprite::init;
    bool init(engine::Vec2 from, engine::Vec2 to, int kind, int heads);

    // Starts the flight on the first frame.
    void update(float dt) override;

    // What the head pays on arrival, bonus included.
    int getHeads() const { return heads_; }
    engine::Vec2 getTargetPoint() const { return engine::Vec2(targetX_, targetY_); }

private:
    void fly();
    void arrive();

    int started_ = 0;
    float targetX_ = 0, targetY_ = 0;
    int heads_ = 0;
    std::shared_ptr<CreditedHeads> credit_;
};
