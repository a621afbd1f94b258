// What a host does when a run of the game is over, before its window and
// sound go: the engine's world and caches let go of the device's textures
// and fonts, and work posted for the run's frames is dropped.
#pragma once

namespace engine {

void shutDownEngine();

}  // namespace engine
