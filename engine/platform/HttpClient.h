#pragma once
// HTTP GET on worker threads (libcurl), the answer handed back to the engine thread. Only http and
// https addresses are fetched; an answer larger than the request's byte limit or slower than its
// time limit is cut off and answered as a failure. A request cancelled, or still in flight when
// its client goes, is never answered.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool succeeded = false;  // the whole body arrived with a 2xx code
    long responseCode = 0;   // 0 when no HTTP answer came at all
    std::vector<uint8_t> data;
    std::string errorBuffer;  // why it failed; empty on success
    std::string tag;          // the request's tag
};

struct HttpRequest {
    static constexpr size_t kDefaultMaxBytes = 5u * 1024u * 1024u;
    static constexpr long kDefaultTimeoutMs = 15000;

    std::string url;
    std::string tag;
    size_t maxBytes = kDefaultMaxBytes;
    long timeoutMs = kDefaultTimeoutMs;
    std::function<void(const HttpResponse&)> onResponse;  // run on the engine thread
};

class HttpClient {
  public:
    // Runs a function on the engine thread; called from the worker threads.
    using EngineThreadPoster = std::function<void(std::function<void()>)>;

    explicit HttpClient(EngineThreadPoster toEngineThread);
    // Drops every answer still to come; workers still running stop at their next chance.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request and returns at once. An address that is not http:// or https:// is not
    // fetched: the failure is answered on the engine thread like any other.
    void send(HttpRequest request);
    // True for the addresses send() fetches.
    static bool isFetchable(const std::string& url);

  private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace engine
