// A saved game as readable text, one key a line in the store's order
// ("key<TAB>type<TAB>value", bytes outside printable ASCII written \xNN,
// doubles to their last digit), and the keys in which two such texts differ.
// A golden saved game is kept in this form so that a change shows as lines.
#pragma once

#include <string>

#include "engine/io/KeyValueStore.h"

namespace kk::testing {

std::string dumpSavedGame(const engine::KeyValueStore& store);

// One line per key that is missing, extra or holds another value; empty
// when the two dumps hold the same keys with the same values.
std::string savedGameDifferences(const std::string& expected, const std::string& actual);

}  // namespace kk::testing
