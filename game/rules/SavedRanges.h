// What the game can reach for every number the store keeps: heads never
// below zero nor beyond any play, stages 1-9, levels 0-99,
// skills 0-20, artifacts 0-10, counts 0 and up, and so on. A saved game
// edited by hand, damaged in a way its checksums cannot see, or carried over
// from a faulty build can hold anything; it is read through this one check:
// the store is brought into range once at launch (and the player's stderr
// told once which values moved), and an imported save code holding a value
// out of range is refused whole.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"

namespace SavedRanges {

using Values = std::map<std::string, engine::KeyValueStore::Value, std::less<>>;

// Far beyond any play (stage 9 earns some 2e6 heads a second), and within
// the 64-bit integers heads and prices are converted to.
inline constexpr double kMostHeads = 1e18;

// One line per value out of range, with its range: "money = -1000000 (0-1e+18)".
std::vector<std::string> outOfRange(const Values& values);
// Brings every value into range in memory (durable at the next flush) and
// says on stderr once which ones moved; the number of values moved.
int bringIntoRange(engine::KeyValueStore& store);

}  // namespace SavedRanges
