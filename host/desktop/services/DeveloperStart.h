// DeveloperStart: start options for developers and testers, applied to the
// store before the game launches. The story conversations that carry the
// tutorial can be skipped, and the game can start at any stage:
//
//   --past-tutorial   a store as a finished tutorial leaves it: every story
//                     conversation read, all five tabs shown, the tutorial
//                     flags cleared (a fresh store also gets the first-run
//                     values, so the game scene does not start the tutorial)
//   --stage N         start at stage N (1-9) with that stage's soldier
//                     numbers and speed; on a fresh store it implies
//                     --past-tutorial, since the tutorial is stage 1's
//
// Both keep everything else in the store (heads, levels, artifacts).
#pragma once

#include <string>
#include <vector>

struct DeveloperOptions {
    bool pastTutorial = false;
    int stage = 0;  // 0: keep the stored stage
    bool any() const { return pastTutorial || stage != 0; }
};

class DeveloperStart {
public:
    // Lines for the host's --help.
    static const char* helpText();
    // Takes the options above out of args (leaving the host's own); false
    // with a message for a bad value.
    static bool consume(std::vector<std::string>& args, DeveloperOptions& options,
                        std::string& error);
    // Writes the options into the shared store and flushes it.
    static void apply(const DeveloperOptions& options);
};
