#include "game/platform/PromoReply.h"

#include <limits>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int32_t kBoss20 = 20;

// Boss ids whose code brings five tickets; boss 20's brings ten.
bool isFiveTicketBoss(int32_t id) { return id >= 1 && id <= 22 && id != kBoss20; }

}  // namespace

std::optional<int32_t> PromoReply::value(std::string_view body) {
    size_t at = 0;
    while (at < body.size() && isSpace(body[at])) ++at;
    bool negative = false;
    if (at < body.size() && (body[at] == '+' || body[at] == '-')) negative = body[at++] == '-';
    // Collected as a magnitude up to one past INT32_MAX, the size of INT32_MIN.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; at < body.size() && isDigit(body[at]); ++at) {
        magnitude = magnitude * 10 + (body[at] - '0');
        if (magnitude > kLimit) return std::nullopt;
    }
    if (!negative && magnitude == kLimit) return std::nullopt;
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

PromoReply PromoReply::forValue(int32_t value) {
    PromoReply reply;
    if (value == 0) return reply;
    if (isFiveTicketBoss(value)) {
        reply.outcome = Outcome::BossTickets;
        reply.bossId = value;
        reply.count = kTickets;
    } else if (value == kBoss20) {
        reply.outcome = Outcome::BossTickets;
        reply.bossId = value;
        reply.count = kBoss20Tickets;
    } else if (value == kElixirValue) {
        reply.outcome = Outcome::Elixirs;
        reply.count = kElixirs;
    } else {
        reply.outcome = Outcome::Unknown;
    }
    return reply;
}

PromoReply PromoReply::read(std::string_view body) {
    const std::optional<int32_t> v = value(body);
    if (!v) {
        PromoReply unknown;
        unknown.outcome = Outcome::Unknown;
        return unknown;
    }
    return forValue(*v);
}
