// PromoReply: what the promo server's answer to a redeemed code means. The
// body is read as a decimal integer (leading white space and a sign allowed,
// the first other character ends it, no digits at all is 0) and the value
// picks the reward: boss tickets, elixirs, nothing (the code was refused) or
// nothing the game knows (the code was taken all the same). A value that
// does not fit 32 signed bits is one the game does not know.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct PromoReply {
    enum class Outcome {
        Refused,      // 0: a wrong or used code, which stays stored
        BossTickets,  // tickets for boss `bossId`
        Elixirs,
        Unknown,  // taken by the server, no reward the game knows
    };

    static constexpr int32_t kElixirValue = 101;
    static constexpr int kElixirs = 5;
    static constexpr int kTickets = 5;
    static constexpr int kBoss20Tickets = 10;

    Outcome outcome = Outcome::Refused;
    int bossId = 0;
    // Tickets or elixirs granted.
    int count = 0;

    // The reply body's meaning.
    static PromoReply read(std::string_view body);
    // The body's decimal value; nullopt when it does not fit an int32_t.
    static std::optional<int32_t> value(std::string_view body);
    static PromoReply forValue(int32_t value);

    // Whether the server took the code: it is cleared from the store.
    bool takesCode() const { return outcome != Outcome::Refused; }
    bool grants() const { return outcome == Outcome::BossTickets || outcome == Outcome::Elixirs; }
};
