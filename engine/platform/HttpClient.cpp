/*
 * Runs each HTTP request on its own detached thread and passes the answer back through the poster.
 * send() loads libcurl on the calling thread, then the worker checks the address, calls fetch()
 * and posts the response. The client and its workers share one reference-counted block, so a
 * worker can outlast the client without touching it. Failures of any kind, a missing library
 * included, come back as a response with an error text. The client's life is checked twice, once
 * before posting and once before the callback runs.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {

// What the client and its workers share: a worker posts its answer only while the client lives.
struct HttpClient::Shared {
    // Guards alive, and is held by a worker while it posts.
    std::mutex mutex;
    bool alive = true;
    // Atomic because progress() reads it during a transfer without taking the mutex.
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
    // Checked before the bytes are added, so the body never grows past the limit: with a limit of
    // 100 and 90 held, a block of 20 ends the transfer and a block of 10 still fits.
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // curl stops with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes curl abort the transfer. Curl calls this also while no data arrives,
    // so a stalled request notices the stop as well.
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// libcurl, opened at the first request instead of at start-up: most runs never fetch anything,
// and it brings some twenty-five libraries of its own (TLS, Kerberos, LDAP, ...).
struct Curl {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easyPerform)(CURL* curl) = nullptr;
    CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    void (*easyCleanup)(CURL* curl) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    std::string error;  // why it is not there; empty when it is
};

template <class Function>
bool lookUp(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Opened once, on the engine thread (send() asks before its worker starts), and kept.
const Curl& curl() {
    // A failed load is kept like a successful one: later requests get the same error without
    // another try.
    static const Curl loaded = [] {
        Curl c;
        // The handle is never closed, since the function pointers stay in use until the program
        // ends.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            c.error = std::string("no libcurl (") + (why ? why : "not found") + ")";
            return c;
        }
        const bool complete = lookUp(library, c.globalInit, "curl_global_init") &&
                              lookUp(library, c.easyInit, "curl_easy_init") &&
                              lookUp(library, c.easySetopt, "curl_easy_setopt") &&
                              lookUp(library, c.easyPerform, "curl_easy_perform") &&
                              lookUp(library, c.easyGetinfo, "curl_easy_getinfo") &&
                              lookUp(library, c.easyCleanup, "curl_easy_cleanup") &&
                              lookUp(library, c.easyStrerror, "curl_easy_strerror");
        if (!complete || c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            // Drops pointers already found, so a nonempty error means that none of them is set.
            c = Curl();
            c.error = "libcurl does not start";
        }
        return c;
    }();
    return loaded;
}

HttpResponse fetch(const HttpRequest& request, const std::atomic<bool>& stopping) {
    HttpResponse response;
    response.tag = request.tag;
    const Curl& lib = curl();
    if (!lib.error.empty()) {
        response.errorBuffer = lib.error;
        return response;
    }
    CURL* curl = lib.easyInit();
    if (!curl) {
        response.errorBuffer = "the HTTP client could not start";
        return response;
    }
    Transfer transfer;
    transfer.maxBytes = request.maxBytes;
    transfer.stopping = &stopping;
    char error[CURL_ERROR_SIZE] = {};
    lib.easySetopt(curl, CURLOPT_URL, request.url.c_str());
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    // Keeps curl from using signals for timeouts, which is unsafe in a program with several
    // threads.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refuses early when the server announces its size; collect() enforces the limit when it does
    // not.
    lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function only when this is switched off.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib.easySetopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = lib.easyPerform(curl);
    // Must be read before the cleanup frees the handle; the code stays 0 when no HTTP answer came.
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
    lib.easyCleanup(curl);

    // Tested first because an abort from collect() reaches here as a plain write error, which
    // would hide the real reason.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.errorBuffer = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.errorBuffer = "no whole answer within " + std::to_string(request.timeoutMs) + " ms";
    } else if (code != CURLE_OK) {
        // Curl may leave the buffer empty; its general text for the code then stands in.
        response.errorBuffer = error[0] ? error : lib.easyStrerror(code);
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
}

HttpClient::~HttpClient() {
    // Waits for a worker that is posting at this moment, but not for running transfers. Afterwards
    // no worker posts, and answers already queued find alive false.
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->alive = false;
    m_shared->stopping = true;
}

bool HttpClient::isFetchable(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void HttpClient::send(HttpRequest request) {
    curl();  // opened (and started) here, on the engine thread, before any worker uses it
    // The worker captures this copy rather than the client, which may be gone before the transfer
    // ends.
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
        // The poster is called under this lock and must queue the function, not run it at once:
        // the function takes the same mutex and would deadlock.
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->alive || !request.onResponse)
            return;
        // The client may go between now and the engine thread's turn: it looks again there.
        shared->post([shared, onResponse = std::move(request.onResponse), response = std::move(response)] {
            {
                // Released before the callback runs, so the callback may itself destroy the
                // client, whose destructor needs this mutex.
                std::lock_guard<std::mutex> engineLock(shared->mutex);
                if (!shared->alive)
                    return;
            }
            onResponse(response);
        });
    }).detach();
}

}  // namespace engine
