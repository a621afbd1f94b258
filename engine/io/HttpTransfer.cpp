#include "engine/io/HttpTransfer.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

namespace {

bool startsWith(const std::string& text, const char* prefix) {
    const std::string_view p(prefix);
    if (text.size() < p.size()) return false;
    return std::equal(p.begin(), p.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(b)) == a;
    });
}

long atLeastOneMillisecond(std::chrono::milliseconds span) {
    // libcurl reads 0 as "no limit", which is the one thing a bound must not be.
    return std::max<long>(1, static_cast<long>(span.count()));
}

HttpFailure failureOf(CURLcode result) {
    switch (result) {
        case CURLE_URL_MALFORMAT:
            return HttpFailure::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::CouldNotConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpFailure::ReplyTooLarge;
        // The request's own scheme was checked before sending, so this is
        // a reply without a status line or a redirect to another scheme.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpFailure::BadReply;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
            return HttpFailure::Tls;
        default:
            return HttpFailure::Other;
    }
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, const HttpClientSettings& settings)
    : request_(std::move(request)), maxReplyBytes_(settings.maxReplyBytes) {
    if (!startsWith(request_.url, "http://") && !startsWith(request_.url, "https://")) {
        refusal_ = "not an http or https URL: \"" + request_.url + "\"";
        return;
    }
    handle_ = curl_easy_init();
    if (handle_) configure(settings);
}

HttpTransfer::~HttpTransfer() {
    if (handle_) curl_easy_cleanup(handle_);
    curl_slist_free_all(headerLines_);
}

void HttpTransfer::configure(const HttpClientSettings& settings) {
    CURL* h = handle_;
    curl_easy_setopt(h, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect must not carry the body of a TLS request out in the clear.
    const bool secure = startsWith(request_.url, "https://");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, settings.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, settings.maxRedirects)));
    // A moved endpoint still gets the POST, not a bodiless GET.
    curl_easy_setopt(h, CURLOPT_POSTREDIR,
                     static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Timeouts must not raise signals in a threaded program.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, atLeastOneMillisecond(settings.connectTimeout));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, atLeastOneMillisecond(settings.totalTimeout));
    // Refuses an announced oversized reply before its body; the write
    // callback catches the ones that do not announce their length.
    if (maxReplyBytes_ > 0) {
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes_));
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpTransfer::receive);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText_);

    if (request_.method == HttpRequest::Method::Post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request_.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request_.body.data());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    // "Expect: 100-continue" would hold a large body back for a second
    // waiting on servers that never answer it.
    headerLines_ = curl_slist_append(headerLines_, "Expect:");
    for (const std::string& line : request_.headers) {
        headerLines_ = curl_slist_append(headerLines_, line.c_str());
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerLines_);
}

size_t HttpTransfer::receive(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const size_t bytes = size * count;
    if (transfer->received_.size() + bytes > transfer->maxReplyBytes_) {
        transfer->replyTooLarge_ = true;
        return 0;  // anything but the byte count aborts the transfer
    }
    transfer->received_.append(data, bytes);
    return bytes;
}

HttpResponse HttpTransfer::failure(HttpFailure why, std::string message) const {
    HttpResponse response;
    response.failure = why;
    response.errorMessage = std::move(message);
    response.tag = request_.tag;
    return response;
}

HttpResponse HttpTransfer::finish(CURLcode result) {
    if (!refusal_.empty()) return failure(HttpFailure::InvalidRequest, refusal_);
    if (!handle_) return failure(HttpFailure::Other, "could not start a transfer");

    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response;
    if (replyTooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
        response = failure(HttpFailure::ReplyTooLarge,
                           "reply longer than " + std::to_string(maxReplyBytes_) + " bytes");
    } else if (result != CURLE_OK) {
        response = failure(failureOf(result),
                           errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(result));
    } else {
        response.tag = request_.tag;
        response.body = std::move(received_);
        response.succeeded = status >= 200 && status < 300;
        if (!response.succeeded) {
            response.failure = HttpFailure::HttpStatus;
            response.errorMessage = "HTTP status " + std::to_string(status);
        }
    }
    response.statusCode = status;
    return response;
}

}  // namespace engine
