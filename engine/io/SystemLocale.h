// The user's language as the system reports it: the first of SDL's
// preferred locales (the phone's language settings, the desktop's), or,
// where SDL knows none, the C library's variables in the order it reads
// them (LC_ALL, LC_MESSAGES, LANG). A code such as "ja", "ja_JP" or
// "en-US"; "en" when nothing says otherwise.
#pragma once

#include <string>

namespace engine {

std::string preferredLanguage();

}  // namespace engine
