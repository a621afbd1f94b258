// Feeds arbitrary bytes to the reader of the promo server's answer, and the
// same bytes as a code the host handed in to the request's checks. The
// reader's value is held against a plain long-hand reading of the number:
// no body may be paid as a value it does not spell.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/platform/PromoReply.h"
#include "game/platform/PromoRequest.h"

namespace {

// The number the body spells, or false when it needs more than 64 bits.
bool spelled(std::string_view body, long double& out) {
    size_t at = body.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string_view::npos) at = body.size();
    long double sign = 1;
    if (at < body.size() && (body[at] == '+' || body[at] == '-')) sign = body[at++] == '-' ? -1 : 1;
    long double value = 0;
    for (; at < body.size() && body[at] >= '0' && body[at] <= '9'; ++at) {
        value = value * 10 + (body[at] - '0');
        if (value > 1e19L) return false;
    }
    out = sign * value;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PromoReply reply = PromoReply::read(bytes);
    const std::optional<int32_t> value = PromoReply::value(bytes);
    long double expected = 0;
    const bool fits = spelled(bytes, expected) && expected >= INT32_MIN && expected <= INT32_MAX;
    if (fits != value.has_value()) __builtin_trap();
    if (value && static_cast<long double>(*value) != expected) __builtin_trap();
    if (reply.takesCode() != (!value || *value != 0)) __builtin_trap();
    if (reply.grants() && reply.count != PromoReply::kTickets &&
        reply.count != PromoReply::kBoss20Tickets)
        __builtin_trap();
    if (reply.outcome == PromoReply::Outcome::BossTickets &&
        (reply.bossId < 1 || reply.bossId > 22 || reply.bossId != *value))
        __builtin_trap();

    if (PromoRequest::check(bytes) == PromoRequest::Problem::None) {
        // The code is one form value: it cannot end the field or start another,
        // and the install field follows it untouched.
        const std::string install = "&data[Post][install]=0123abcd";
        const std::string body = PromoRequest::body(bytes, "0123abcd");
        if (body.size() < install.size() ||
            body.compare(body.size() - install.size(), install.size(), install) != 0)
            __builtin_trap();
        const std::string_view field = std::string_view(body).substr(
            body.find('=') + 1, body.size() - install.size() - body.find('=') - 1);
        if (field.find_first_of("&=\r\n") != std::string_view::npos) __builtin_trap();
    }
    return 0;
}
