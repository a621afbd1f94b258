#include "engine/io/HttpClient.h"

#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpTransfer.h"
#include "engine/io/HttpWorker.h"

namespace engine {

namespace {

std::unique_ptr<HttpClient>& sharedClient() {
    // The queue is built first, so it outlives the client at process exit.
    static MainThreadQueue& queue = MainThreadQueue::instance();
    (void)queue;
    static std::unique_ptr<HttpClient> client;
    return client;
}

}  // namespace

HttpClient& HttpClient::instance() {
    auto& client = sharedClient();
    if (!client) client = std::make_unique<HttpClient>(MainThreadQueue::instance());
    return *client;
}

void HttpClient::resetInstance() { sharedClient().reset(); }

HttpClient::HttpClient(MainThreadQueue& replies, HttpClientSettings settings)
    : settings_(settings), worker_(std::make_unique<HttpWorker>(replies)) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request, ReplyHandler onReply) {
    auto transfer = std::make_unique<HttpTransfer>(std::move(request), settings());
    worker_->submit(std::move(transfer), std::move(onReply));
}

void HttpClient::setSettings(const HttpClientSettings& settings) {
    std::lock_guard lock(settingsMutex_);
    settings_ = settings;
}

HttpClientSettings HttpClient::settings() const {
    std::lock_guard lock(settingsMutex_);
    return settings_;
}

size_t HttpClient::transfersInFlight() const { return worker_->transfersInFlight(); }

bool HttpClient::waitForReplies(std::chrono::milliseconds cap) const {
    constexpr std::chrono::milliseconds kPoll{5};
    const auto deadline = std::chrono::steady_clock::now() + cap;
    while (transfersInFlight() > 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

}  // namespace engine
