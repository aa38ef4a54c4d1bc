// The browser build's HttpClient (engine/platform/HttpClient.h): the page's own fetch through
// emscripten's Fetch API instead of libcurl and worker threads. The browser answers on the engine's
// thread between frames; the answer is still handed over through the poster, so it reaches the game
// at the same point of a frame as on the desktop. The browser's rules apply on top (an answer from
// another site needs its CORS leave).
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/HttpClient.h"

namespace engine {

// What the client and its fetches share: an answer is handed over only while the client lives.
struct HttpClient::Shared {
    bool alive = true;
    EngineThreadPoster post;

    // What one fetch keeps until the browser answers.
    struct Pending {
        std::shared_ptr<Shared> shared;
        HttpRequest request;
    };

    static void answer(const std::shared_ptr<Shared>& shared, HttpRequest& request, HttpResponse response) {
        if (!shared->alive || !request.onResponse)
            return;
        shared->post([shared, onResponse = std::move(request.onResponse), response = std::move(response)] {
            if (shared->alive)
                onResponse(response);
        });
    }

    static void finished(emscripten_fetch_t* fetch) {
        std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
        HttpResponse response;
        response.tag = pending->request.tag;
        response.responseCode = fetch->status;
        if (fetch->status == 0) {
            response.errorBuffer = "no answer (the browser refused or could not reach the address)";
        } else if (fetch->status < 200 || fetch->status > 299) {
            response.errorBuffer = "HTTP " + std::to_string(fetch->status);
        } else if (fetch->numBytes > pending->request.maxBytes) {
            response.errorBuffer =
                "the answer is larger than " + std::to_string(pending->request.maxBytes) + " bytes";
        } else {
            response.succeeded = true;
            response.data.assign(fetch->data, fetch->data + fetch->numBytes);
        }
        emscripten_fetch_close(fetch);
        answer(pending->shared, pending->request, std::move(response));
    }
};

HttpClient::HttpClient(EngineThreadPoster toEngineThread) : m_shared(std::make_shared<Shared>()) {
    m_shared->post = std::move(toEngineThread);
}

HttpClient::~HttpClient() {
    m_shared->alive = false;
}

bool HttpClient::isFetchable(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void HttpClient::send(HttpRequest request) {
    if (!isFetchable(request.url)) {
        HttpResponse response;
        response.tag = request.tag;
        response.errorBuffer = "not an http or https address: " + request.url.substr(0, 64);
        Shared::answer(m_shared, request, std::move(response));
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(request.timeoutMs > 0 ? request.timeoutMs : 0);
    attributes.onsuccess = Shared::finished;
    attributes.onerror = Shared::finished;
    const std::string url = request.url;
    attributes.userData = new Shared::Pending{m_shared, std::move(request)};
    emscripten_fetch(&attributes, url.c_str());
}

}  // namespace engine
