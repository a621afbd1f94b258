// Value sets shared by the store's tests, and a bit-exact comparison of them.
#pragma once

#include "engine/io/StoreFileFormat.h"

namespace storetest {

using Values = engine::StoreFileFormat::Values;

// A few keys of every type: small enough to damage at every byte.
Values smallValues();
// Keys and values that break naive formats: empty, NUL bytes, markup
// characters, Chinese text, NaN payloads, -0.0, denormals, the int limits.
Values awkwardValues();
// Same keys, same types, same bits (NaN payloads included).
void expectSameValues(const Values& actual, const Values& expected);

}  // namespace storetest
