/*
 * Runs the HTTP client and the two classes that load through it against a server on the loopback
 * address, with a headless platform driving the loop. A fetch only queues work: its answer reaches
 * the callback on a later turn, so each test starts a request, advances the platform and then
 * looks at what arrived. The tests build up from plain bodies and redirects to broken bounds,
 * refused addresses, dead owners and shutdown, then go on to the loader and the image. The two PNG
 * helpers supply one real picture and headers that merely claim a size.
 */
#include "platform/services/HttpClient.h"
#include "platform/runtime/Fixture.h"
#include "platform/services/HttpImage.h"
#include "platform/services/HttpLoader.h"
#include "support/LoopbackHttpServer.h"

#include "platform/display/Bitmap.h"
#include "platform/display/ImageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using testsupport::HttpRoute;

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : p(platform::testing::fixtureOptions(), platform::Platform::Screen::Headless)
    {
        p.loop().setRethrow(true);
        // Lowers the ceiling for every request in this fixture, so a route that delays its answer
        // by 5000 ms fails after a fraction of that time instead of holding up the run.
        HttpClient::current().setTimeLimitCap(400);
    }

    // Fetches and lets the loop run until the answer is in.
    std::optional<HttpResponse> get(HttpRequest request)
    {
        std::optional<HttpResponse> answer;
        // The response is copied out because the callback gets it by reference, while the tests go
        // on examining it after the loop turn is over. An empty optional therefore means that no
        // answer came at all, which differs from an answer that reports failure.
        HttpClient::current().fetch(std::move(request), nullptr, [&](HttpResponse& r) { answer = r; });
        EXPECT_FALSE(answer) << "the answer must come on a later turn";
        p.advance(1);
        return answer;
    }
    std::optional<HttpResponse> get(const std::string& url)
    {
        HttpRequest r;
        r.url = url;
        // The size cases depend on this bound: a 5000 byte body is five times too long, while the
        // short bodies of the other tests fit easily.
        r.maxBytes = 1000;
        return get(std::move(r));
    }

    // Declared before the platform, so it is destroyed after it and a fetch still under way at
    // teardown has a live server on the other end.
    testsupport::LoopbackHttpServer server;
    platform::Platform p;
};

TEST_F(HttpClientTest, AnswersWithTheBodyAndWhatTheWorkerMadeOfIt)
{
    server.route("/doc", {.body = "<feed/>"});
    HttpRequest request;
    request.url = server.url("/doc");
    // The seven bytes of "<feed/>" become 70. The result has the type std::size_t, and the
    // any_cast below must name exactly that type or it throws.
    request.prepare = [](const std::vector<uint8_t>& body) { return std::any(body.size() * 10); };
    auto r = get(std::move(request));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->text(), "<feed/>");
    EXPECT_EQ(std::any_cast<std::size_t>(r->prepared), 70u);
}

TEST_F(HttpClientTest, FollowsWebRedirects)
{
    // The target is an absolute address on the same server. The test for broken bounds has the
    // relative form, in a redirect that leads back to itself.
    server.route("/old", {.status = 302, .headers = {"Location: " + server.url("/new")}});
    server.route("/new", {.body = "moved"});
    auto r = get(server.url("/old"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->text(), "moved");
}

TEST_F(HttpClientTest, FailsEveryFetchThatBreaksItsBounds)
{
    struct Case {
        const char* name;
        HttpRoute route;
    };
    // Each row breaks one rule: a failing status, a body over 1000 bytes, a body of 50 MiB that
    // must be cut off, an answer later than the cap, a redirect that leaves the web schemes, or
    // one that never ends. The row's name doubles as its path on the server.
    const std::vector<Case> cases = {
        {"status", {.status = 500, .body = "broken"}},
        {"missing", {.status = 404}},
        {"announced", {.body = std::string(5000, 'a')}},
        {"endless", {.endlessBytes = 50u << 20}},
        {"late", {.body = "too late", .delayMs = 5000}},
        {"to-a-file", {.status = 302, .headers = {"Location: file:///etc/hostname"}}},
        {"to-ftp", {.status = 301, .headers = {"Location: ftp://127.0.0.1/x"}}},
        {"looping", {.status = 302, .headers = {"Location: /looping"}}},
    };
    for (const Case& c : cases) {
        server.route(std::string("/") + c.name, c.route);
        auto r = get(server.url(std::string("/") + c.name));
        ASSERT_TRUE(r) << c.name;
        EXPECT_FALSE(r->ok) << c.name;
        EXPECT_FALSE(r->error.empty()) << c.name;
        // A failed response may still carry part of the body, but never more than the request's
        // own limit.
        EXPECT_TRUE(r->body.empty() || r->body.size() <= 1000) << c.name;
    }
}

TEST_F(HttpClientTest, RefusesAddressesThatAreNotWebAddressesWithoutTouchingTheNetwork)
{
    // Refusal takes the same route as other failures: the callback still runs on a later turn with
    // ok unset, so a caller needs no separate path for a bad address. The rows include an empty
    // string, a scheme with no host and an address with a space in front.
    for (std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/", "javascript:alert(1)", "", "http://",
                            "gopher://127.0.0.1/", "data:text/plain,hi", " http://127.0.0.1/"}) {
        EXPECT_FALSE(HttpClient::fetchable(url)) << url;
        auto r = get(url);
        ASSERT_TRUE(r) << url;
        EXPECT_FALSE(r->ok) << url;
    }
    // Only the form of the address is judged here, so nothing has to listen on port 1. The capital
    // letters show that the scheme is matched without regard to case.
    for (std::string url : {"http://127.0.0.1:1/x", "https://feed.example.com/a.xml", "HTTP://EXAMPLE.ORG/"})
        EXPECT_TRUE(HttpClient::fetchable(url)) << url;
}

TEST_F(HttpClientTest, DropsTheAnswerOnceItsOwnerHasDied)
{
    server.route("/doc", {.body = "x"});
    bool answered = false;
    {
        // The only reference to the owner lives in this block, so the object dies after the fetch
        // has started and before the loop has had a turn to deliver the answer.
        auto owner = platform::make<platform::Object>();
        HttpRequest r;
        r.url = server.url("/doc");
        HttpClient::current().fetch(std::move(r), &owner.get(), [&](HttpResponse&) { answered = true; });
    }
    p.advance(1);
    EXPECT_FALSE(answered);
    // The request still went out once. What the owner's death holds back is the callback, not the
    // traffic.
    EXPECT_EQ(server.hits("/doc"), 1);
}

TEST(HttpClientShutdown, EndsWithFetchesStillOnTheirWay)
{
    // Server and flag stand outside the inner block, because the fetch may still use the server,
    // and its callback the flag, while the platform is being torn down.
    testsupport::LoopbackHttpServer server;
    server.route("/late", {.body = "x", .delayMs = 5000});
    bool answered = false;
    {
        platform::Platform p(platform::testing::fixtureOptions(), platform::Platform::Screen::Headless);
        HttpRequest r;
        r.url = server.url("/late");
        HttpClient::current().fetch(std::move(r), nullptr, [&](HttpResponse&) { answered = true; });
    }
    EXPECT_FALSE(answered);
}

TEST_F(HttpClientTest, LoaderSendsCompleteOrIoErrorAndForgetsAReplacedLoad)
{
    // The delay keeps the first load under way when the second replaces it. If its answer were not
    // forgotten, the loader could count two completions or end up holding "first".
    server.route("/a", {.body = "first", .delayMs = 100});
    server.route("/b", {.body = "second"});
    server.route("/broken", {.status = 503});
    auto loader = platform::make<platform::HttpLoader>();
    int completes = 0, errors = 0;
    auto counter = platform::make<platform::Object>();
    loader->addEventListener(platform::Event::COMPLETE, &counter.get(), [&](platform::Event&) { ++completes; });
    loader->addEventListener(platform::HttpLoader::IO_ERROR, &counter.get(), [&](platform::Event&) { ++errors; });
    loader->load({.url = server.url("/a")});
    loader->load({.url = server.url("/b")});
    p.advance(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(loader->data(), "second");
    loader->load({.url = server.url("/broken")});
    p.advance(1);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(loader->loading());
}

// A PNG header that claims a size, with nothing after it: the bound must hold before decoding.
std::string claimedPng(uint32_t w, uint32_t h)
{
    // The length is given because the text contains zero bytes: without it the string would end
    // after the 8 byte signature. The 16 bytes are that signature, the 4 byte chunk length 13 and
    // the chunk name.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first, so 60000 is written as 00 00 EA 60.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(char((v >> shift) & 0xFF));
    // These 5 bytes complete the 13 that the chunk length promises, after 4 each for width and
    // height.
    return b + std::string("\x08\x06\0\0\0", 5);
}

// Makes genuine PNG bytes by saving a bitmap of one solid colour to a temporary file and reading
// it back in binary mode, so that no byte is translated on the way.
std::string pngOf(int w, int h)
{
    auto picture = platform::make<platform::BitmapData>(w, h, true, 0xFF3366CC);
    auto path = std::filesystem::temp_directory_path() / "rq-http-image.png";
    platform::savePngFile(picture, path);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

TEST_F(HttpClientTest, ImageShowsAPictureAndRefusesOnesThatAreTooBigOrNoPictures)
{
    server.route("/ok.png", {.body = pngOf(30, 20), .contentType = "image/png"});
    // The two claims are large in different ways: 60000 by 10 is only 600,000 pixels but has one
    // very long side, while 4096 by 4096 has moderate sides but comes to 16,777,216 pixels.
    server.route("/wide.png", {.body = claimedPng(60000, 10), .contentType = "image/png"});
    server.route("/bomb.png", {.body = claimedPng(4096, 4096), .contentType = "image/png"});
    server.route("/text.png", {.body = "<html>not a picture</html>"});
    auto good = platform::make<platform::HttpImage>();
    good->load(server.url("/ok.png"));
    p.advance(1);
    ASSERT_TRUE(good->content()) << good->error();
    EXPECT_EQ(good->content()->bitmapData()->width(), 30);
    EXPECT_EQ(good->numChildren(), 1u);
    good->setX(100);
    good->setY(200);
    p.stage().addChild(good);
    auto shot = p.screenshot();
    // Placed at (100, 200), the 30 by 20 picture covers x from 100 to 129 and y from 200 to 219.
    // The first point lies inside it; x = 135 lies just past its right edge and must match the
    // empty stage at (5, 5).
    EXPECT_EQ(shot->getPixel32(110, 210), 0xFF3366CCu);
    EXPECT_EQ(shot->getPixel32(135, 210), shot->getPixel32(5, 5)) << "nothing beyond the picture's width";
    // No route was set up for the last path, so it stands for a failed fetch, whereas the others
    // deliver bytes that must be turned down.
    for (const char* path : {"/wide.png", "/bomb.png", "/text.png", "/absent.png"}) {
        auto image = platform::make<platform::HttpImage>();
        image->load(server.url(path));
        p.advance(1);
        EXPECT_FALSE(image->content()) << path;
        EXPECT_FALSE(image->error().empty()) << path;
    }
}

} // namespace
