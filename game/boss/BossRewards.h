// BossRewards: the screen a won boss battle shows ("boss_win"): the reward
// screen of BossWinLayer, unless a test puts a screen of its own in its
// place; with none a win shows and pays nothing.
#pragma once

#include <functional>

class Battlefield;

class BossRewards {
public:
    using Screen = std::function<void(Battlefield&)>;

    // Puts the reward screen back (BossBattle::install).
    static void install();
    // A null screen uninstalls.
    static void setScreen(Screen screen);
    // Shows the installed screen over the field, if there is one.
    static void show(Battlefield& field);
};
