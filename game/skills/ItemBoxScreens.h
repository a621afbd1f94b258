// ItemBoxScreens: the screens that announce an item box's ticket and elixir
// once their flying prize has faded. The screens live in the boss library,
// which builds on this one, so it installs them here at launch. They only
// show: the prize is already in the store when they open. With none
// installed the prize is paid all the same and nothing is shown.
#pragma once

#include <functional>

class Battlefield;

class ItemBoxScreens {
public:
    using TicketScreen = std::function<void(Battlefield&, int bossId)>;
    using ElixirScreen = std::function<void(Battlefield&)>;

    // Null screens uninstall.
    static void install(TicketScreen ticket, ElixirScreen elixir);
    static void showTicket(Battlefield& field, int bossId);
    static void showElixir(Battlefield& field);
};
