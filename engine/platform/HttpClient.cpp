#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

// What the client and its workers share: a worker posts its answer only while the client lives.
struct HttpClient::Shared {
    std::mutex mutex;
    bool alive = true;
    std::atomic<bool> stopping{false};
    EngineThreadPoster post;
};

namespace {

struct Transfer {
    std::vector<uint8_t> body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // curl stops with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse fetch(const HttpRequest& request, const std::atomic<bool>& stopping) {
    HttpResponse response;
    response.tag = request.tag;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.errorBuffer = "the HTTP client could not start";
        return response;
    }
    Transfer transfer;
    transfer.maxBytes = request.maxBytes;
    transfer.stopping = &stopping;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
    curl_easy_cleanup(curl);

    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.errorBuffer = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.errorBuffer = "no whole answer within " + std::to_string(request.timeoutMs) + " ms";
    } else if (code != CURLE_OK) {
        response.errorBuffer = error[0] ? error : curl_easy_strerror(code);
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        response.errorBuffer = "HTTP " + std::to_string(response.responseCode);
    } else {
        response.succeeded = true;
        response.data = std::move(transfer.body);
    }
    return response;
}

}  // namespace

HttpClient::HttpClient(EngineThreadPoster toEngineThread) : m_shared(std::make_shared<Shared>()) {
    m_shared->post = std::move(toEngineThread);
    initCurlOnce();
}

HttpClient::~HttpClient() {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->alive = false;
    m_shared->stopping = true;
}

bool HttpClient::isFetchable(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void HttpClient::send(HttpRequest request) {
    std::shared_ptr<Shared> shared = m_shared;
    // Detached: a worker never keeps the engine thread waiting; what it needs it owns or shares.
    std::thread([shared, request = std::move(request)]() mutable {
        HttpResponse response;
        if (isFetchable(request.url)) {
            response = fetch(request, shared->stopping);
        } else {
            response.tag = request.tag;
            response.errorBuffer = "not an http or https address: " + request.url.substr(0, 64);
        }
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->alive || !request.onResponse)
            return;
        // The client may go between now and the engine thread's turn: it looks again there.
        shared->post([shared, onResponse = std::move(request.onResponse), response = std::move(response)] {
            {
                std::lock_guard<std::mutex> engineLock(shared->mutex);
                if (!shared->alive)
                    return;
            }
            onResponse(response);
        });
    }).detach();
}

}  // namespace engine
