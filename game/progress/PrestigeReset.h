// PrestigeReset: the rebirth's reset of the run. Fighters, skills 1-4, the
// stage, the last stage's boss and every boss ticket go back, the enemy
// waves start over and the bonus replaces the heads held; artifacts,
// elixirs, skill timers, story and settings carry over. Everything the reset
// changes, the count of prestiges and the bonus reach the store in one flush,
// so a crash leaves the run as it was or wholly reset; heads still flying to
// the counter are taken off the field first, so nothing lands on top of the
// bonus afterwards.
//
// The status screen asks with bonus() and runs fromStatusScreen with the
// figure it showed; the ending question after boss 8 runs forEnding, which
// the battlefield reaches through the seam install() fills.
#pragma once

class PrestigeReset {
public:
    // The bonus a prestige pays now, for the stored fighter levels at the top
    // bar's stage: the samurai's level term is never below 0 (see the .cpp).
    static double bonus();

    // The reset paying `bonus`, then the battlefield tab and the rebirth
    // effect ("tab_change", then "prestage").
    static void fromStatusScreen(double bonus);
    // The reset paying bonus(), with the ending marked in the same flush, then
    // the stage clear ("next_stage"), whose rebuild plays the ending.
    static void forEnding();

    // Hands the battlefield the stage clear ("next_stage"), the rebirth
    // ("prestage") and forEnding for the ending question.
    static void install();

private:
    static void apply(double bonus, bool ending);
};
