// PanelParts: the pieces the game's code-built panels share (the desktop
// host's store, video and review panels, the save transfer): a centred line
// of the game's font, a captioned picture button, and their colours.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace PanelParts {

inline constexpr const char* kFont = "font/main.ttf";
inline const engine::Color4B kInk{27, 20, 16, 255};
inline const engine::Color4B kPaper{255, 255, 255, 255};
inline const engine::Color4B kRefusal{176, 32, 24, 255};

// A line centred on `at`, in the game's font.
engine::RefPtr<engine::ui::Text> text(const std::string& words, float size, engine::Vec2 at,
                                      engine::Color4B colour = kInk);

// A touchable button zooming when pressed, its caption in the game's font;
// `fallback` is its size when its pictures cannot be loaded.
engine::RefPtr<engine::ui::Button> button(const char* name, const char* caption, const char* normal,
                                          const char* pressed, engine::Vec2 at,
                                          engine::Size fallback = {150, 70});

}  // namespace PanelParts
