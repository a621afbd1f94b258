// Values for a form post ("application/x-www-form-urlencoded"): letters,
// digits and "*-._" stay, a space becomes '+', every other byte becomes
// %XX. A value typed by a player can then hold '&' or '=' without adding
// fields of its own to the body.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string formUrlEncode(std::string_view value);

}  // namespace engine
