// BotRun: `kubikatana --bot HOURS`. Runs the balance model, then lets the
// bot play a fresh game in the fast simulation (in a temporary data folder
// unless --data-dir names an empty one), prints both side by side and
// answers whether the game meets the pacing targets.
#pragma once

#include <string>

#include "host/desktop/DesktopOptions.h"
#include "tools/bot/BotPlayer.h"

namespace kk::bot {

class BotRun {
public:
    // Plays the game with the bot; false (with the reason) when the game
    // could not be played. The model only chooses (its own runs are not played).
    static bool playGame(const desktop::DesktopOptions& options, const BotSettings& settings,
                         ReferencePlayer& chooser, BotResult& result, std::string& error);
    // The whole command: 0 when the targets are met, 1 when not, 2 when the
    // game could not be played.
    static int run(const desktop::DesktopOptions& options);
    // Points the file layer at the resources the way the balance tool does.
    static void prepareResources(const desktop::DesktopOptions& options);
};

}  // namespace kk::bot
