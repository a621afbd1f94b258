#include "game/platform/PromoRequest.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/io/HttpFormEncoding.h"
#include "game/platform/BuildSettings.h"

namespace PromoRequest {

namespace {

// A host name or address with an optional port: nothing that could add a
// path, a query or a user to the URL.
bool isPlainHost(std::string_view host) {
    if (host.empty()) return false;
    for (const char c : host) {
        const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                          c == ']';
        if (!fits) return false;
    }
    return true;
}

std::string host() {
    const char* override = std::getenv(kHostVariable);
    if (override && *override) {
        if (isPlainHost(override)) return override;
        std::fprintf(stderr, "%s=\"%s\" is not a host[:port]; using %s\n", kHostVariable, override,
                     build_settings::promo_server_host);
    }
    return build_settings::promo_server_host;
}

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot lead one.
int sequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Whether the code is well-formed UTF-8 without control characters (C0, DEL, C1).
bool isPrintable(std::string_view code) {
    for (size_t at = 0; at < code.size();) {
        const auto lead = static_cast<uint8_t>(code[at]);
        const int length = sequenceLength(lead);
        if (length == 0 || at + length > code.size()) return false;
        uint32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<uint8_t>(code[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) return false;
        at += length;
    }
    return true;
}

}  // namespace

Problem check(std::string_view code) {
    if (code.empty()) return Problem::Empty;
    if (code.size() > kMaxCodeBytes) return Problem::TooLong;
    if (!isPrintable(code)) return Problem::NotPrintable;
    return Problem::None;
}

std::string endpoint() { return "http://" + host() + kPath; }

std::string body(std::string_view code, std::string_view installId) {
    return std::string(kCodeField) + "=" + engine::formUrlEncode(code) + "&" + kInstallField +
           "=" + engine::formUrlEncode(installId);
}

engine::HttpRequest make(std::string_view code, std::string_view installId) {
    engine::HttpRequest request;
    request.url = endpoint();
    request.method = engine::HttpRequest::Method::Post;
    request.body = body(code, installId);
    return request;
}

}  // namespace PromoRequest
