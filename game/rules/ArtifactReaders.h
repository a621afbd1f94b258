// Which artifacts each rule of the battle and the economy reads. The blow and
// income formulas and the balance model take their lists from here, and the
// data checks hold the shipped drops and effect texts against the same lists:
// an artifact that no list names does nothing in the game, whatever its
// record says.
#pragma once

#include <initializer_list>

namespace artifact_readers {

// Namespace-scope lists: their elements live for the whole program, so the
// lists may be copied and handed out freely.
inline constexpr std::initializer_list<int> kSamuraiAttack = {1, 7, 9, 18};
inline constexpr std::initializer_list<int> kNinjaAttack = {2, 7, 18};
inline constexpr std::initializer_list<int> kMonkAttack = {3, 7, 18};
inline constexpr std::initializer_list<int> kSamuraiShadow = {8};
inline constexpr std::initializer_list<int> kNinjaShadow = {4};
inline constexpr std::initializer_list<int> kSamuraiCriticalChance = {12, 17};
inline constexpr std::initializer_list<int> kNinjaCriticalChance = {10, 17};
inline constexpr std::initializer_list<int> kMonkCriticalChance = {14, 17};
inline constexpr std::initializer_list<int> kSamuraiCriticalDamage = {11, 16};
inline constexpr std::initializer_list<int> kNinjaCriticalDamage = {13, 16};
inline constexpr std::initializer_list<int> kMonkCriticalDamage = {15, 16};
// The boss reward's artifact chance and the item box's ticket share.
inline constexpr std::initializer_list<int> kDropOdds = {19};
// Every flying head and the boss reward's heads.
inline constexpr std::initializer_list<int> kHeads = {20};

// Fighter 1 samurai, 2 ninja, 3 warrior monk (anything else counts as the samurai).
std::initializer_list<int> attack(int fighter);
std::initializer_list<int> criticalChance(int fighter);
std::initializer_list<int> criticalDamage(int fighter);
// Every list above, for the checks that go through them all.
std::initializer_list<std::initializer_list<int>> all();
// Some rule reads the artifact.
bool isRead(int id);

}  // namespace artifact_readers
