// ItemBox: the item bird and its item box on the battlefield, which the game
// scene's item handlers hand over to. The prize is paid in the one flush that
// hands it out, before anything of it flies; a prize not yet handed out is
// lost with the process.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

class Battlefield;

namespace ItemBox {

// Where the draws' random numbers come from; null: the engine's random seam.
void setDraws(std::function<uint32_t()> draws);
// Puts an item bird of that type on the field.
void launchBird(Battlefield& scene, int type);
// The box of a bird of that kind has faded at `from`: its prize is drawn,
// then handed out or offered for a rewarded video.
void drawPrize(Battlefield& scene, int birdKind, engine::Vec2 from);
// Hands out the drawn prize, once.
void handOut(Battlefield& scene);
// The drawn prize goes unpaid; a type-2 bird's count starts again.
void drop(Battlefield& scene);

}  // namespace ItemBox
