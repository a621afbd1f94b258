// PanelParts: the pieces the game's code-built panels share (the desktop
// host's store, video and review panels, the save transfer): the dimmed
// screen under a modal panel, the dialog box with its title, a centred line
// of the game's font, a captioned picture button, a text field over its
// well, and their colours.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace PanelParts {

inline constexpr const char* kFont = "font/main.ttf";
inline const engine::Color4B kInk{27, 20, 16, 255};
inline const engine::Color4B kPaper{255, 255, 255, 255};
inline const engine::Color4B kRefusal{176, 32, 24, 255};
inline constexpr float kCentreX = 320;

// Makes `overlay` cover the design area, dimmed, swallowing every touch on it.
void dimScreen(engine::ui::Panel& overlay);

// The dialog's stretched box ("ui_dialog.png"); `insets` in whole pixels of
// the picture, or its default thirds when none are given.
engine::RefPtr<engine::ui::ImageView> box(engine::Size size, engine::Vec2 anchor, engine::Vec2 at,
                                          const engine::Rect* insets = nullptr);

// The box's title on its ribbon: paper white with an ink outline.
engine::RefPtr<engine::ui::Text> title(const std::string& words, float size, engine::Vec2 at);

// A line centred on `at`, in the game's font.
engine::RefPtr<engine::ui::Text> text(const std::string& words, float size, engine::Vec2 at,
                                      engine::Color4B colour = kInk);

// A touchable button zooming when pressed, its caption in the game's font;
// `fallback` is its size when its pictures cannot be loaded.
engine::RefPtr<engine::ui::Button> button(const char* name, const char* caption, const char* normal,
                                          const char* pressed, engine::Vec2 at,
                                          engine::Size fallback = {150, 70});

// A text field named "field_code" over a dark well, both centred on `at`,
// added to parent (the well first); the field is returned for its listener.
engine::ui::TextField* addCodeField(engine::Node& parent, engine::Size size,
                                    const char* placeholder, float fontSize, size_t maxLength,
                                    engine::Vec2 at);

}  // namespace PanelParts
