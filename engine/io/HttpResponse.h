// The reply to one HTTP request, as the reply handler receives it.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Why a reply is not a success.
enum class HttpFailure {
    None,
    InvalidRequest,   // empty URL, or a scheme other than http and https
    CouldNotConnect,  // name lookup or connection failed
    TimedOut,         // the connect or the total timeout ran out
    ReplyTooLarge,    // the reply is longer than the client's cap
    BadReply,         // not HTTP, cut off early, nothing at all, or a redirect
                      // to another scheme or round in circles
    HttpStatus,       // a complete reply whose status is not 2xx
    Tls,              // certificate or TLS handshake failure
    Other,
};

struct HttpResponse {
    // True only for a complete reply with a 2xx status.
    bool succeeded = false;
    // The HTTP status of the last reply, or 0 when none arrived.
    long statusCode = 0;
    // The whole body of a complete reply (also of a non-2xx one); empty when
    // the transfer broke off.
    std::string body;
    HttpFailure failure = HttpFailure::None;
    // One line for a developer's log; empty on success.
    std::string errorMessage;
    // The request's tag.
    std::string tag;
};

// Runs on the main thread with the reply to one request.
using HttpReplyHandler = std::function<void(const HttpResponse&)>;

}  // namespace engine
