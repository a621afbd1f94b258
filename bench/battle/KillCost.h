// What one kill allocates, cause by cause, measured on a held busy field (no
// spawning, no strikes) so that nothing else allocates meanwhile: the soldier
// falling, fading and leaving; its flying head until it has paid; its blood
// spray until it has finished; its slash; and the soldier that takes its
// place. Each cause runs to its end before the next starts.
#pragma once

#include "BusyField.h"

namespace kk::bench {

struct KillCost {
    double fall = 0;     // the death animation, the fade-out and leaving the field
    double head = 0;     // the flying head, its flight and its payment
    double blood = 0;    // the blood spray
    double slash = 0;    // the blow's slash
    double respawn = 0;  // re-arming a soldier for the freed place
    double total() const { return fall + head + blood + slash + respawn; }
};

// The mean over `kills` kills on the field, after a few to warm every pool.
KillCost measureKills(BusyField& field, int kills);

}  // namespace kk::bench
