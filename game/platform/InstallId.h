// The install id: 32 random hexadecimal digits made the first time the game
// needs one and kept in the store ever after. The promo server remembers the
// install that used a code, so a game that ended before it could keep the
// server's answer asks again and is paid the same reward, once.
#pragma once

#include <string>

namespace engine {
class KeyValueStore;
}

namespace InstallId {

inline constexpr size_t kDigits = 32;

// The stored id; a new one is made and flushed first when there is none (or
// what is stored is no id), so a request never names an id the disk lacks.
std::string get(engine::KeyValueStore& store);

}  // namespace InstallId
