// One request in the hands of libcurl: the easy handle with every option the
// client insists on, the body it sends and the reply it collects, cut off at
// the size cap.
#pragma once

#include <curl/curl.h>

#include <string>

#include "engine/io/HttpClientSettings.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"

namespace engine {

class HttpTransfer {
public:
    HttpTransfer(HttpRequest request, const HttpClientSettings& settings);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // False when the request was refused before any network work; finish()
    // then reports why.
    bool ready() const { return handle_ != nullptr && refusal_.empty(); }
    CURL* handle() const { return handle_; }

    // The reply, once libcurl has ended the transfer with this result.
    HttpResponse finish(CURLcode result);

private:
    static size_t receive(char* data, size_t size, size_t count, void* self);
    void configure(const HttpClientSettings& settings);
    HttpResponse failure(HttpFailure why, std::string message) const;

    HttpRequest request_;
    CURL* handle_ = nullptr;
    curl_slist* headerLines_ = nullptr;
    std::string refusal_;
    std::string received_;
    size_t maxReplyBytes_ = 0;
    bool replyTooLarge_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
