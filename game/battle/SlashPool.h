// SlashPool: the slashes of the soldiers' blows, kept for reuse. A busy field
// lands a blow or more every frame, each leaving a slash for a quarter of a
// second; a slash that has faded goes back to its pool and is drawn again by
// a later blow, exactly as a new one would be (the random look included), so
// that blows make no slashes of their own once the pool holds enough.
//
// The pool keeps at most kKept idle slashes. Its owner closes it when it goes:
// idle slashes are dropped then, and slashes still fading are dropped when
// they are done.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Kougeki;

class SlashPool : public engine::Ref {
public:
    static constexpr size_t kKept = 64;

    static engine::RefPtr<SlashPool> create();
    ~SlashPool() override;

    // A slash as Kougeki::createKougeki makes it, idle one reused when there is one.
    engine::RefPtr<Kougeki> take(engine::Vec2 position, engine::Vec2 second, bool critical);
    // Drops the idle slashes and keeps none from now on.
    void close();

    size_t idleCount() const { return idle_.size(); }

private:
    friend class Kougeki;
    // A slash of this pool that has faded and left its parent.
    void giveBack(Kougeki* slash);

    std::vector<engine::RefPtr<Kougeki>> idle_;
    bool closed_ = false;
};
