/*
 * Two kinds of thread do the work: an acceptor, started by the constructor, polls the listening
 * socket and hands each connection to a thread of its own. That thread reads one request, looks
 * its path up in the table under the mutex, and sends from its own copy of the answer, so a slow
 * answer holds up neither the table nor other connections. A shared atomic flag ends the accept
 * loop and the body sending. Answers may be added or replaced while the server runs.
 */
#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the tests of the HTTP client: it listens on a free
// port, answers each GET from a table of paths (status, headers and body, optionally sent slowly
// or cut short) on a thread per connection, and stops with its owner.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

struct HttpAnswer {
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::vector<uint8_t> body{};
    // Sent as Content-Length instead of the body's size (an answer that claims more than it sends);
    // kNoLength: no Content-Length at all, the body ends when the connection closes.
    static constexpr long long kNoLength = -2;
    // Any other negative value, like this default, means the body's real size. With a 10-byte
    // body, 100 here announces 100 bytes, sends 10 and closes.
    long long claimedLength = -1;
    std::string location{};  // a Location header, for redirects
    // Bytes per burst and the pause between bursts: a slow server. 0: all at once.
    size_t burst = 0;
    int pauseMs = 0;
};

class LocalHttpServer {
  public:
    LocalHttpServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads back which one, for
        // url().
        address.sin_port = 0;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last: the thread uses the listener and members declared after m_acceptor, which
        // are all initialised by the time the constructor's body runs.
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    ~LocalHttpServer() {
        m_stopping = true;
        // The acceptor must be joined first, since it alone appends to m_connections; after that
        // the vector can be walked without a lock.
        m_acceptor.join();
        for (std::thread& connection : m_connections)
            connection.join();
        ::close(m_listener);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void answer(const std::string& path, HttpAnswer answer) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Counts accepted connections, before their request is read, so paths answered with 404 count
    // too.
    int requestCount() const { return m_requests; }

  private:
    void acceptLoop() {
        while (!m_stopping) {
            pollfd waiting{m_listener, POLLIN, 0};
            // The 50 ms timeout bounds how long the loop takes to notice m_stopping when no client
            // comes.
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_requests;
            m_connections.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        std::string request;
        char buffer[1024];
        // The blank line ending the headers may be split between two reads, so the whole text is
        // searched each time.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        // For "GET /a HTTP/1.0" start is 4 and the next space is at 6, giving "/a". Without any
        // space, npos + 1 wraps to 0 and the whole text becomes the path.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        HttpAnswer answer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = m_answers.find(path);
            if (found == m_answers.end()) {
                answer.status = 404;
                answer.contentType = "text/plain";
                const std::string text = "not here";
                answer.body.assign(text.begin(), text.end());
            } else {
                answer = found->second;
            }
        }
        const long long length = answer.claimedLength == HttpAnswer::kNoLength ? -1
                                 : answer.claimedLength >= 0                   ? answer.claimedLength
                                                             : static_cast<long long>(answer.body.size());
        const std::string head = "HTTP/1.0 " + std::to_string(answer.status) +
                                 " Answer\r\nContent-Type: " + answer.contentType + "\r\n" +
                                 (length < 0 ? "" : "Content-Length: " + std::to_string(length) + "\r\n") +
                                 (answer.location.empty() ? "" : "Location: " + answer.location + "\r\n") +
                                 "Connection: close\r\n\r\n";
        sendAll(client, reinterpret_cast<const uint8_t*>(head.data()), head.size());
        const size_t burst = answer.burst ? answer.burst : answer.body.size();
        // A 2500-byte body with a burst of 1000 goes out as 1000, 1000 and 500; an empty body
        // skips the loop.
        for (size_t sent = 0; sent < answer.body.size() && !m_stopping;) {
            const size_t now = std::min(burst, answer.body.size() - sent);
            if (!sendAll(client, answer.body.data() + sent, now))
                break;
            sent += now;
            // Sleeping in 10 ms slices lets a stop cut a long pause short. The pause also follows
            // the last burst, delaying the close.
            for (int waited = 0; waited < answer.pauseMs && !m_stopping; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }

    static bool sendAll(int client, const uint8_t* data, size_t size) {
        while (size > 0) {
            // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE,
            // which would by default end the test process. send may take only part of the data,
            // hence the loop.
            const ssize_t put = ::send(client, data, size, MSG_NOSIGNAL);
            if (put <= 0)
                return false;
            data += put;
            size -= static_cast<size_t>(put);
        }
        return true;
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::map<std::string, HttpAnswer> m_answers;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};

}  // namespace testkit
