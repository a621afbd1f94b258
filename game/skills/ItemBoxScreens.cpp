#include "game/skills/ItemBoxScreens.h"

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

void ItemBoxScreens::showTicket(Battlefield& field, int bossId) {
    if (installed().ticket) installed().ticket(field, bossId);
}

void ItemBoxScreens::showElixir(Battlefield& field) {
    if (installed().elixir) installed().elixir(field);
}
