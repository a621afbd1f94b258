// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for testing the
// HTTP client against real sockets. The path of a request picks how the
// server behaves, well or badly:
//
//   /ok                    200, body "7abc"
//   /echo                  200, the request body sent back
//   /status500             500, body "server error"
//   /stall                 reads the request and never answers
//   /drip                  200 announcing 1000 bytes, one every 100 ms
//   /close-without-reply   reads the request and closes
//   /close-after-headers   headers announcing 100 bytes, then closes
//   /close-mid-body        headers announcing 100 bytes, 40 of them, closes
//   /close-mid-chunk       chunked body cut off inside a chunk
//   /stream-50mb           200 announcing 50 MB, and streams them
//   /stream-50mb-chunked   200 chunked, 50 MB without a length
//   /garbage               bytes that are not HTTP, then closes
//   /redirect-echo         302 to /echo
//   /redirect-loop         302 to itself
//   /redirect-file         302 to a file:// URL
//
// A TLS handshake gets a plain-text 400, as from any plain HTTP server.
//
// Each connection has a thread of its own, so a stalled one holds no other
// back; stop() (and the destructor) ends them all promptly.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testutil {

class LocalHttpServer {
public:
    struct ReceivedRequest {
        std::string method;
        std::string path;
        std::string headers;  // the raw header block
        std::string body;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t port() const { return port_; }
    std::string url(const std::string& path) const;
    void stop();

    std::vector<ReceivedRequest> requests() const;
    size_t requestCount() const;
    // Body bytes written to clients by the streaming paths so far.
    uint64_t bytesStreamed() const { return bytesStreamed_.load(); }

private:
    void acceptLoop();
    void serve(int socket);
    void respond(int socket, const ReceivedRequest& request);
    bool readRequest(int socket, ReceivedRequest& request);
    bool sendAll(int socket, const std::string& bytes);
    bool waitWhileOpen(int socket, int milliseconds);
    void streamBody(int socket, bool chunked);

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<uint64_t> bytesStreamed_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<ReceivedRequest> requests_;
};

}  // namespace testutil
