#include "game/battle/ItemBoxScreens.h"

namespace {

struct Installed {
    ItemBoxScreens::TicketScreen ticket;
    ItemBoxScreens::ElixirScreen elixir;
};

Installed& installed() {
    static Installed screens;
    return screens;
}

}  // namespace

void ItemBoxScreens::install(TicketScreen ticket, ElixirScreen elixir) {
    installed() = {std::move(ticket), std::move(elixir)};
}

void ItemBoxScreens::showTicket(GameScene& scene, int bossId) {
    if (installed().ticket) installed().ticket(scene, bossId);
}

void ItemBoxScreens::showElixir(GameScene& scene) {
    if (installed().elixir) installed().elixir(scene);
}
