// BossRewards: the screen a won boss battle shows. The reward screen lives
// in the boss library, which builds on this one, so it installs itself here
// at launch; with none installed a win shows and pays nothing.
#pragma once

#include <functional>

class GameScene;

class BossRewards {
public:
    using Screen = std::function<void(GameScene&)>;

    // A null screen uninstalls.
    static void setScreen(Screen screen);
    // Shows the installed screen over the scene, if there is one.
    static void show(GameScene& scene);
};
