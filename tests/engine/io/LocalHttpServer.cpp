/*
 * Runs a small HTTP server on the loopback address whose path decides how it behaves or
 * misbehaves. One thread accepts connections and starts another for each, which reads a single
 * request, records it, responds and closes the socket. The mutex guards the recorded requests and
 * the list of connection threads. Accepting and sending poll in short slices, so the stop flag is
 * looked at again between waits. stop() ends the accept thread first, then joins the connections,
 * then closes the listener.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testutil {

namespace {

// Exactly 800 blocks of 64 KiB, so the streaming loop sends just as many bytes as the
// Content-Length announces.
constexpr uint64_t kStreamBytes = 50ull * 1024 * 1024;
constexpr int kPollSliceMs = 20;
// The record type that opens a TLS handshake. No HTTP method starts with this byte, so one byte
// tells the two apart.
constexpr char kTlsHandshake = 0x16;

std::string statusLine(int code, const char* reason) {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\n";
}

// The length is counted in bytes, so bodies with nuls pass whole. "Connection: close" is true to
// the server, which handles one request per connection.
std::string completeReply(int code, const char* reason, const std::string& body) {
    return statusLine(code, reason) +
           "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

std::string redirectTo(const std::string& location) {
    return statusLine(302, "Found") + "Location: " + location +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

std::string lowercase(std::string text) {
    // tolower() is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port, so several servers can run side by side;
    // getsockname() then tells which one it is.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error(std::string("cannot listen on 127.0.0.1: ") +
                                 std::strerror(errno));
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listener at once, and because a constructor that
    // throws earlier then leaves no thread to join. Clients may connect even before it runs, since
    // listen() already queues them.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() { stop(); }

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::stop() {
    // Makes a second call return at once: tests stop the server early, and the destructor calls
    // this again.
    if (stopping_.exchange(true)) return;
    // Must come before the list is taken; once this thread has ended, no new connection can be
    // added.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out under the lock but joined without it. A connection thread
        // locks the same mutex to record its request, so joining while holding it could deadlock.
        connections.swap(connections_);
    }
    for (std::thread& connection : connections) connection.join();
    ::close(listener_);
}

std::vector<LocalHttpServer::ReceivedRequest> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can look through it while connection threads go on adding
    // requests.
    return requests_;
}

size_t LocalHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LocalHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // A timeout and an error are treated alike: go round and check the stop flag again.
        if (::poll(&waiting, 1, kPollSliceMs) <= 0) continue;
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        std::lock_guard lock(mutex_);
        // The socket is captured by value because the local variable ends with this iteration. The
        // close after serve() is also what the paths that break off rely on to cut the connection.
        connections_.emplace_back([this, socket] {
            serve(socket);
            ::close(socket);
        });
    }
}

void LocalHttpServer::serve(int socket) {
    ReceivedRequest request;
    // A connection that closes early or speaks TLS is not recorded, so the count covers complete
    // requests alone.
    if (!readRequest(socket, request)) return;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the answer goes out, so a test that has its reply will find the request
        // in requests().
        requests_.push_back(request);
    }
    respond(socket, request);
}

bool LocalHttpServer::readRequest(int socket, ReceivedRequest& request) {
    std::string received;
    size_t headerEnd = std::string::npos;
    size_t bodyLength = 0;
    for (;;) {
        // The headers are parsed once, when their end first shows up in the received bytes; later
        // rounds just wait for the rest of the body.
        if (headerEnd == std::string::npos) {
            headerEnd = received.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                request.headers = received.substr(0, headerEnd);
                const size_t methodEnd = received.find(' ');
                const size_t pathEnd = received.find(' ', methodEnd + 1);
                request.method = received.substr(0, methodEnd);
                // For "POST /echo HTTP/1.1" the spaces are at 4 and 10, so the path is the 5
                // characters from index 5.
                request.path = received.substr(methodEnd + 1, pathEnd - methodEnd - 1);
                const std::string lower = lowercase(request.headers);
                // The leading line break ties the match to the start of a header line. The 17
                // skipped below is the length of this search text, and stoul() passes over the
                // blank and stops at the line end. Without the field the body length stays 0, so
                // the request is complete after its headers.
                const size_t field = lower.find("\r\ncontent-length:");
                if (field != std::string::npos) {
                    bodyLength = std::stoul(lower.substr(field + 17));
                }
            }
        }
        // The 4 is the blank line that ends the headers. Testing before the next read matters when
        // headers and body arrive together, as no more bytes would come.
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + bodyLength) {
            request.body = received.substr(headerEnd + 4, bodyLength);
            return true;
        }
        if (!waitWhileOpen(socket, kPollSliceMs)) continue;
        char buffer[16384];
        const ssize_t n = ::recv(socket, buffer, sizeof(buffer), 0);
        if (n <= 0) return false;
        received.append(buffer, static_cast<size_t>(n));
        if (received.front() == kTlsHandshake) {
            // What a plain server says to a TLS client.
            sendAll(socket, completeReply(400, "Bad Request", "plain HTTP here"));
            return false;
        }
    }
}

// True when the socket has something to read (or has closed); false when
// the time ran out. Gives up at once when the server stops.
bool LocalHttpServer::waitWhileOpen(int socket, int milliseconds) {
    if (stopping_) return true;
    pollfd waiting{socket, POLLIN, 0};
    return ::poll(&waiting, 1, milliseconds) > 0;
}

bool LocalHttpServer::sendAll(int socket, const std::string& bytes) {
    // send() may take just part of the data, so the loop continues from the count already sent.
    // False means that the server is stopping or the connection failed.
    size_t sent = 0;
    while (sent < bytes.size()) {
        if (stopping_) return false;
        pollfd waiting{socket, POLLOUT, 0};
        if (::poll(&waiting, 1, kPollSliceMs) <= 0) continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
        // end the whole test process.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void LocalHttpServer::streamBody(int socket, bool chunked) {
    const std::string block(64 * 1024, 'x');
    // Chunk sizes are hexadecimal: 10000 is 65536, the size of the block.
    const std::string chunk = "10000\r\n" + block + "\r\n";
    for (uint64_t sent = 0; sent < kStreamBytes; sent += block.size()) {
        if (!sendAll(socket, chunked ? chunk : block)) return;
        // Counts the payload without chunk framing, and just for blocks sent in full, so both
        // modes are measured alike.
        bytesStreamed_ += block.size();
    }
    // The chunk of size zero marks the regular end of a chunked body.
    if (chunked) sendAll(socket, "0\r\n\r\n");
}

void LocalHttpServer::respond(int socket, const ReceivedRequest& request) {
    const std::string& path = request.path;
    if (path == "/ok") {
        sendAll(socket, completeReply(200, "OK", "7abc"));
    } else if (path == "/echo") {
        sendAll(socket, completeReply(200, "OK", request.body));
    } else if (path == "/status500") {
        sendAll(socket, completeReply(500, "Internal Server Error", "server error"));
    } else if (path == "/stall") {
        // Silent until the client gives up (closes) or the server stops.
        char byte;
        while (!stopping_) {
            // Data from the client is read and dropped; a result of 0 or less means that it closed
            // or failed, which ends the stall.
            if (waitWhileOpen(socket, kPollSliceMs) && ::recv(socket, &byte, 1, 0) <= 0) return;
        }
    } else if (path == "/drip") {
        if (!sendAll(socket, statusLine(200, "OK") + "Content-Length: 1000\r\n\r\n")) return;
        // One byte each 100 ms makes the body take about 100 s. Data keeps trickling in, so a
        // limit on idle time alone would not end this transfer.
        for (int sent = 0; sent < 1000 && !stopping_ && sendAll(socket, "d"); ++sent) {
            ::usleep(100'000);
        }
    } else if (path == "/close-without-reply") {
        return;
    } else if (path == "/close-after-headers") {
        sendAll(socket, statusLine(200, "OK") + "Content-Length: 100\r\n\r\n");
    } else if (path == "/close-mid-body") {
        // Sends 40 of the 100 bytes announced; the close that follows leaves the body 60 short.
        sendAll(socket,
                statusLine(200, "OK") + "Content-Length: 100\r\n\r\n" + std::string(40, 'b'));
    } else if (path == "/close-mid-chunk") {
        // The chunk size 64 is hexadecimal for 100, of which 30 bytes are sent before the close.
        sendAll(socket, statusLine(200, "OK") + "Transfer-Encoding: chunked\r\n\r\n64\r\n" +
                            std::string(30, 'c'));
    } else if (path == "/stream-50mb") {
        if (sendAll(socket, statusLine(200, "OK") +
                                "Content-Length: " + std::to_string(kStreamBytes) + "\r\n\r\n")) {
            streamBody(socket, false);
        }
    } else if (path == "/stream-50mb-chunked") {
        if (sendAll(socket, statusLine(200, "OK") + "Transfer-Encoding: chunked\r\n\r\n")) {
            streamBody(socket, true);
        }
    } else if (path == "/garbage") {
        // Does not begin with an HTTP status line, so the client has no status code to report.
        sendAll(socket, std::string("\x16\x03\x01"
                                    "SSH-2.0-nonsense\r\n\r\n") +
                            std::string(500, '\x07'));
    } else if (path == "/redirect-echo") {
        sendAll(socket, redirectTo("/echo"));
    } else if (path == "/redirect-loop") {
        // Points back to itself, so following it ends only when the client stops.
        sendAll(socket, redirectTo("/redirect-loop"));
    } else if (path == "/redirect-file") {
        // Leads from HTTP to a local file, so the scheme has to be checked on redirects as well as
        // on the first URL.
        sendAll(socket, redirectTo("file:///etc/passwd"));
    } else {
        sendAll(socket, completeReply(404, "Not Found", "no such path"));
    }
}

}  // namespace testutil
