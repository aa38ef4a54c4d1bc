// The engine's HTTP client against a real server on 127.0.0.1: pictures in PNG and JPEG arrive
// whole and decode; a 404, an address that is not http or https, an oversized answer (with and
// without its length announced), a slow server and a cut-short or non-picture answer are refused
// without a crash or a hang; an answer to a client that went is never delivered.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/HttpClient.h"
#include "engine/render/Image.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"
#include "tests/http/TestPictures.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testkit::HttpAnswer;

// Stands in for the engine thread: answers wait in a queue until the test runs them.
class EngineThread {
  public:
    // The returned function may be called from a worker thread, so it takes the mutex before
    // touching the queue. It captures `this`, so the EngineThread must outlive whatever still
    // holds the poster; the tests declare it before their clients.
    HttpClient::EngineThreadPoster poster() {
        return [this](std::function<void()> work) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_work.push_back(std::move(work));
            m_ready.notify_all();
        };
    }
    // Runs what has come in, waiting up to `limit` for the first; false when nothing came.
    bool runWithin(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate covers both a spurious wake-up and work posted before the wait began: with
        // something already queued, it returns at once without sleeping.
        if (!m_ready.wait_for(lock, limit, [this] { return !m_work.empty(); }))
            return false;
        std::deque<std::function<void()>> work;
        // The whole batch is swapped out and the lock released before anything runs. An item that
        // posts again would otherwise lock a mutex its own thread already holds; this way its work
        // lands in the queue for the next call.
        work.swap(m_work);
        lock.unlock();
        for (auto& item : work)
            item();
        return true;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_work;
};

// Runs real requests against a local server while the test thread plays the engine thread. The
// server and the queue are members, so they outlive the clients, which are locals of the tests or
// of fetch().
class HttpClientTest : public ::testing::Test {
  protected:
    // Fetches `path` and answers what the engine thread was handed.
    std::optional<HttpResponse> fetch(const std::string& url, size_t maxBytes = HttpRequest::kDefaultMaxBytes,
                                      long timeoutMs = 5000) {
        // A fresh client for each fetch, gone when the function returns. Its callback writes to a
        // local of this function, so the answer must be run from the queue before the return.
        HttpClient client(engineThread.poster());
        std::optional<HttpResponse> answer;
        HttpRequest request;
        request.url = url;
        request.tag = "img.png";
        request.maxBytes = maxBytes;
        request.timeoutMs = timeoutMs;
        request.onResponse = [&answer](const HttpResponse& response) { answer = response; };
        client.send(std::move(request));
        // The wait is 5 seconds longer than the request's own limit, so that a timeout is reported
        // by the client and not by this wait. If no work arrives, the optional stays empty and the
        // callers' ASSERT_TRUE(answer) fails.
        engineThread.runWithin(std::chrono::milliseconds(timeoutMs + 5000));
        return answer;
    }

    testkit::LocalHttpServer server;
    EngineThread engineThread;
    testkit::ScratchDir scratch;
    testkit::LogCapture capture;
};

TEST_F(HttpClientTest, PngAndJpegPicturesArriveWholeAndDecode) {
    struct Case {
        const char* path;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{"/me.png", pictures::pngBytes(scratch.path(), 40, 30)},
                          {"/me.jpg", pictures::jpegBytes(40, 30)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Both pictures are announced as image/png, the JPEG too. The image is handed just the
        // bytes, their size and the path, so the announced type plays no part in decoding.
        server.answer(c.path, {.status = 200, .contentType = "image/png", .body = c.bytes});
        const std::optional<HttpResponse> answer = fetch(server.url(c.path));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->succeeded) << answer->errorBuffer;
        EXPECT_EQ(answer->responseCode, 200);
        EXPECT_EQ(answer->tag, "img.png");
        EXPECT_EQ(answer->data, c.bytes);
        engine::Image image;
        ASSERT_TRUE(image.initWithImageData(answer->data.data(), answer->data.size(), c.path));
        EXPECT_EQ(image.getWidth(), 40);
        EXPECT_EQ(image.getHeight(), 30);
        // Top-left is dark, the right edge red: a JPEG keeps the gradient near enough.
        EXPECT_LT(image.getPixel(0, 0).r, 30);
        // The last column of the gradient has red 39 * 255 / 40 = 248 and the first has 0. The
        // bounds 200 and 30 leave room for what JPEG compression changes.
        EXPECT_GT(image.getPixel(39, 0).r, 200);
    }
}

// Whether libcurl is mapped into this process.
bool libcurlLoaded() {
    // Linux lists the libraries mapped into the process here, one mapping per line. Where the file
    // cannot be opened, the loop ends at once and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libcurl") != std::string::npos)
            return true;
    }
    return false;
}

// Start-up does not pay for libcurl and what it brings: the first request opens it. (ctest runs
// each test in a process of its own, so nothing has opened it before this one.)
TEST_F(HttpClientTest, LibcurlIsOpenedByTheFirstRequestNotBefore) {
    // When several tests share the process, an earlier one may have opened the library already.
    // The state is therefore remembered, and making a client is checked for causing no change
    // instead of for an absent library.
    const bool before = libcurlLoaded();
    {
        HttpClient client(engineThread.poster());
        EXPECT_EQ(libcurlLoaded(), before) << "making a client opened libcurl";
    }
    // Three bytes that are no picture are enough, because the client hands over the body without
    // decoding it.
    server.answer("/me.png", {.status = 200, .contentType = "image/png", .body = {1, 2, 3}});
    const std::optional<HttpResponse> answer = fetch(server.url("/me.png"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->succeeded) << answer->errorBuffer;
    EXPECT_TRUE(libcurlLoaded());
    // A library still absent at the start can be demanded just when this is the sole test selected
    // to run; otherwise `before` may be true for a harmless reason.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        EXPECT_FALSE(before) << "libcurl was loaded at the start";
    }
}

TEST_F(HttpClientTest, ANotFoundAnswerIsAFailureWithItsCode) {
    // No answer was registered for this path, so the server replies 404. The callback still runs:
    // a refused request is reported through the same route as a good one, with `succeeded` false
    // and no data.
    const std::optional<HttpResponse> answer = fetch(server.url("/missing.png"));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->responseCode, 404);
    EXPECT_EQ(answer->errorBuffer, "HTTP 404");
    EXPECT_TRUE(answer->data.empty());
}

TEST_F(HttpClientTest, AnAddressThatIsNotHttpOrHttpsIsNotFetched) {
    const std::filesystem::path secret = scratch.path() / "secret.png";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file. The file thus exists with content before the fetches, so a client that did read it
    // would have something to return.
    std::ofstream(secret) << "private";
    // The list covers a file address, two other schemes, an empty address and a bare path without
    // a scheme. The literals are wrapped in std::string because a braced list in a range-for needs
    // elements of one type.
    for (const std::string& url : {"file://" + secret.string(), std::string("ftp://127.0.0.1/x.png"),
                                   std::string("gopher://127.0.0.1/"), std::string(""), secret.string()}) {
        SCOPED_TRACE(url);
        const std::optional<HttpResponse> answer = fetch(url);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->succeeded);
        // Code 0 means that no server answered; the refusal is made from the address alone. The
        // request count after the loop confirms that nothing reached the HTTP server either.
        EXPECT_EQ(answer->responseCode, 0);
        EXPECT_TRUE(answer->data.empty());
        EXPECT_NE(answer->errorBuffer.find("not an http or https address"), std::string::npos);
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, ARedirectIsFollowedOnlyToHttpOrHttps) {
    const std::vector<uint8_t> png = pictures::pngBytes(scratch.path(), 8, 8);
    server.answer("/me.png", {.status = 200, .contentType = "image/png", .body = png});
    // The first redirect stays on HTTP and must deliver the body of its target. The second leaves
    // HTTP for a local file and must end as a failure, so the address check has to hold for
    // redirect targets as well as for the first address.
    server.answer("/moved", {.status = 302, .contentType = "text/plain", .location = server.url("/me.png")});
    server.answer("/to-file", {.status = 302, .contentType = "text/plain", .location = "file:///etc/passwd"});
    const std::optional<HttpResponse> moved = fetch(server.url("/moved"));
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->succeeded) << moved->errorBuffer;
    EXPECT_EQ(moved->data, png);
    const std::optional<HttpResponse> toFile = fetch(server.url("/to-file"));
    ASSERT_TRUE(toFile);
    EXPECT_FALSE(toFile->succeeded);
    EXPECT_TRUE(toFile->data.empty());
}

TEST_F(HttpClientTest, AnAnswerOverTheLimitIsRefusedWithOrWithoutItsLength) {
    // The body is 65536 bytes against a limit of 16384, four times too large. With a length
    // announced, the client can refuse from the header; without one, it has to count the bytes as
    // they arrive.
    const std::vector<uint8_t> big(64 * 1024, 0x42);
    server.answer("/announced", {.status = 200, .contentType = "image/png", .body = big});
    server.answer(
        "/unannounced",
        {.status = 200, .contentType = "image/png", .body = big, .claimedLength = HttpAnswer::kNoLength});
    for (const char* path : {"/announced", "/unannounced"}) {
        SCOPED_TRACE(path);
        const std::optional<HttpResponse> answer = fetch(server.url(path), 16 * 1024);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->succeeded);
        EXPECT_TRUE(answer->data.empty());
    }
    // The wording is checked for the announced case alone; the loop above asks just for a failure
    // without data. The number in the text is the limit in bytes: 16 * 1024 = 16384.
    const std::optional<HttpResponse> announced = fetch(server.url("/announced"), 16 * 1024);
    EXPECT_EQ(announced->errorBuffer, "the answer is larger than 16384 bytes");
}

TEST_F(HttpClientTest, ASlowServerIsCutOffAtTheTimeLimit) {
    // The body goes out in small bursts with pauses between them, so data keeps arriving while the
    // whole takes far longer than 400 ms. A limit on idle time would not catch this; the limit
    // must apply to the request as a whole.
    server.answer("/slow.png", {.status = 200,
                                .contentType = "image/png",
                                .body = std::vector<uint8_t>(4096, 1),
                                .burst = 16,
                                .pauseMs = 200});
    const auto started = std::chrono::steady_clock::now();
    const std::optional<HttpResponse> answer =
        fetch(server.url("/slow.png"), HttpRequest::kDefaultMaxBytes, 400);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->errorBuffer, "no whole answer within 400 ms");
    // fetch() waits at most 400 + 5000 = 5400 ms for the answer. The looser bound of 10 seconds
    // also takes in the destruction of the client, which must not wait for the rest of the slow
    // body.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(HttpClientTest, ACutShortOrNonPictureAnswerArrivesButDoesNotDecode) {
    std::vector<uint8_t> png = pictures::pngBytes(scratch.path(), 64, 64);
    std::vector<uint8_t> jpeg = pictures::jpegBytes(64, 64);
    // Cut before being given to the server, so the half is the complete body as far as HTTP is
    // concerned. That is why the transfer below succeeds and it is the decoder that has to refuse.
    png.resize(png.size() / 2);
    jpeg.resize(jpeg.size() / 2);
    const std::string html = "<html>a login page</html>";
    struct Case {
        const char* path;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{"/half.png", png}, {"/half.jpg", jpeg}, {"/page", {html.begin(), html.end()}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        server.answer(c.path, {.status = 200, .contentType = "image/png", .body = c.bytes});
        const std::optional<HttpResponse> answer = fetch(server.url(c.path));
        ASSERT_TRUE(answer);
        ASSERT_TRUE(answer->succeeded);
        engine::Image image;
        EXPECT_FALSE(image.initWithImageData(answer->data.data(), answer->data.size(), c.path));
        // A failed decode must leave the image empty, not partly filled with the rows that could
        // be read.
        EXPECT_TRUE(image.empty());
    }
    // One log line for each of the three bodies: a decode failure is reported once, neither
    // silently nor repeatedly.
    EXPECT_EQ(capture.count("Image: "), 3);
}

TEST_F(HttpClientTest, AnAnswerToAClientThatWentIsNeverDelivered) {
    server.answer("/slow.png", {.status = 200,
                                .contentType = "image/png",
                                .body = std::vector<uint8_t>(4096, 1),
                                .burst = 64,
                                .pauseMs = 100});
    // Declared outside the client's scope, so that a callback running late would still write to a
    // live variable and be seen as a failure here.
    bool delivered = false;
    {
        HttpClient client(engineThread.poster());
        HttpRequest request;
        request.url = server.url("/slow.png");
        request.onResponse = [&delivered](const HttpResponse&) { delivered = true; };
        client.send(std::move(request));
        // Gives the worker time to get into the transfer, so the client is destroyed in the middle
        // of a request and not before it started.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    // The worker stops at its next progress call and hands nothing over.
    EXPECT_FALSE(engineThread.runWithin(std::chrono::milliseconds(1500)));
    EXPECT_FALSE(delivered);
}

TEST_F(HttpClientTest, AnAnswerQueuedBeforeTheClientWentIsDroppedOnTheEngineThread) {
    server.answer("/me.png", {.status = 200, .contentType = "image/png", .body = {1, 2, 3}});
    bool delivered = false;
    // Declared before the client's scope, because the queued work has to outlive the client. In
    // the test above nothing may be queued at all; here the work is queued and must find out, when
    // run, that its client is gone.
    EngineThread later;
    {
        HttpClient client(later.poster());
        HttpRequest request;
        request.url = server.url("/me.png");
        request.onResponse = [&delivered](const HttpResponse&) { delivered = true; };
        client.send(std::move(request));
        // Let the answer reach the queue while the client still lives.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    // The result is not checked, since what matters is that running the queue does not reach the
    // callback.
    later.runWithin(std::chrono::milliseconds(100));
    EXPECT_FALSE(delivered);
}

}  // namespace
