// The bounds every transfer of an HttpClient runs within.
#pragma once

#include <chrono>
#include <cstddef>

namespace engine {

struct HttpClientSettings {
    // From the start of the request until the connection stands.
    std::chrono::milliseconds connectTimeout{10'000};
    // From the start of the request until the last byte of the reply.
    std::chrono::milliseconds totalTimeout{30'000};
    // A longer reply is cut off and fails; it is never held in full.
    size_t maxReplyBytes = 1 << 20;
    // Redirects are followed (to http or https only, and never from https
    // down to http) up to this many times.
    int maxRedirects = 3;
};

}  // namespace engine
