// DesktopNotice: what the desktop host tells the player in the window (where
// a shared picture went, why it could not go): a strip across the middle of
// the running scene that takes no touches and leaves by itself. A new notice
// takes the place of the one showing.
#pragma once

#include <string>

namespace DesktopNotice {

constexpr const char* kNodeName = "desktop_notice";
constexpr float kSeconds = 5.0f;

// False when no scene runs to show it on.
bool show(const std::string& text, float seconds = kSeconds);

}  // namespace DesktopNotice
