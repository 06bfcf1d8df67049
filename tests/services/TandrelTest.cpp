/*
 * Runs the remote feed from fetch to click against a local server. Each test routes a document,
 * calls startFeed and lets run.advance() deliver it; only then do getValue, loadImage and the link
 * buttons see its values. When the feed is missing or its value is refused, a click opens the
 * sponsor link instead. The tests also fix what is kept for the run: one fetch of the document,
 * one load of each picture and one button per key and image name.
 */
#include "services/Tandrel.h"
#include "services/FeedFixture.h"
#include "services/LinkButton.h"

#include "engine/support/TraceCapture.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/services/HttpImage.h"

#include <gtest/gtest.h>

namespace {

using com::quorvane::utils::LinkButton;
using com::quorvane::utils::Tandrel;
using feedtest::FeedRun;
using feedtest::feedXml;
using platform::DeviceKind;
using testsupport::HttpRoute;
namespace settings = com::quorvane::utils::settings;

// Shared by the feeds and the expectations, so a test that opens this address shows that the value
// came from the feed.
const std::string STORE_PAGE = "https://store.example.com/app/mang1";

// Starts the feed as the game does, with the three addresses served by the test's server.
void startFeed(FeedRun& run)
{
    Tandrel::init(run.server.url("/and.xml"), run.server.url("/ios.xml"), run.server.url("/amz.xml"),
                  {"mangFeat_img", "mang1_img"});
}

// The offer button of a screen: a picture with an instance name, which a tap can hit.
platform::Ref<platform::Sprite> offerButton()
{
    auto img = platform::make<platform::Sprite>();
    img->setName("offerbtn");
    // The filled rectangle gives the sprite an area of 120 by 60, without which a tap would have
    // nothing to hit.
    img->graphics().beginFill(0x336699);
    img->graphics().drawRect(0, 0, 120, 60);
    return img;
}

// Counts events in two separate methods, so that a registration made before init can be told apart
// from one made after it.
class Listener : public platform::Object {
public:
    void hear(platform::Event&) { ++completes; }
    void hearEarly(platform::Event&) { ++early; }
    int completes = 0;
    int early = 0;
};

TEST(Tandrel, FetchesItsOwnStoresDocumentOncePerRun)
{
    struct Case {
        DeviceKind kind;
        const char* fetched;
    };
    // The desktop case expects the same document as Android. The third address has no route here,
    // and the exact request list below would show any attempt to fetch it.
    for (Case c : {Case{DeviceKind::Android, "/and.xml"}, Case{DeviceKind::Ios, "/ios.xml"},
                   Case{DeviceKind::Desktop, "/and.xml"}}) {
        FeedRun run(c.kind);
        for (const char* path : {"/and.xml", "/ios.xml"})
            run.server.route(path, {.body = feedXml({{"mang1_link_and", STORE_PAGE}})});
        auto listener = platform::make<Listener>();
        Tandrel::addEventListener(platform::Event::COMPLETE, &listener.get(), &Listener::hearEarly);
        startFeed(run);
        Tandrel::addEventListener(platform::Event::COMPLETE, &listener.get(), &Listener::hear);
        EXPECT_EQ(Tandrel::getValue("mang1_link_and"), std::nullopt) << "nothing before the feed arrived";
        run.advance();
        // The second start must neither fetch again nor send a second COMPLETE, which is why both
        // counts below stay at one.
        startFeed(run);
        run.advance();
        EXPECT_TRUE(Tandrel::initialized());
        EXPECT_EQ(listener->completes, 1);
        EXPECT_EQ(listener->early, 0) << "registrations before init are ignored";
        EXPECT_EQ(run.server.requests(), (std::vector<std::string>{c.fetched})) << deviceKindName(c.kind);
    }
}

TEST(Tandrel, AnswersOnlyWebAndStoreAddressesAndFetchesEachPictureOnce)
{
    FeedRun run;
    run.server.route("/feat.png", {.status = 404});
    // One document mixes values to keep with values to refuse. The first is padded with spaces and
    // a line break and must come back trimmed; the market: address shows that web addresses are
    // not the only ones allowed.
    run.server.route("/and.xml", {.body = feedXml({
                                      {"mang1_link_and", "  " + STORE_PAGE + "\n"},
                                      {"mangFeat_link_and", "market://details?id=org.example.mang"},
                                      {"mangFeat_img", run.server.url("/feat.png")},
                                      {"mang1_img", "file:///etc/hostname"},
                                      {"rate_and", "javascript:alert(document.cookie)"},
                                      {"rate_ios", "ftp://127.0.0.1/x"},
                                      {"rate_amz", "--new-window"},
                                  })});
    startFeed(run);
    run.advance();
    EXPECT_EQ(Tandrel::getValue("mang1_link_and"), STORE_PAGE);
    EXPECT_EQ(Tandrel::getValue("mangFeat_link_and"), "market://details?id=org.example.mang");
    // Once the feed is in, a refused value and a key it does not contain (mang1_link_ios) both
    // give an empty string, whereas before its arrival getValue gives nullopt.
    for (const char* key : {"mang1_img", "rate_and", "rate_ios", "rate_amz", "mang1_link_ios"})
        EXPECT_EQ(Tandrel::getValue(key), "") << key;

    auto screen = platform::make<platform::Sprite>();
    // This picture was named in startFeed and has already failed with 404. The caller still gets
    // an object, placed on the screen at the requested position, so it need not handle a missing
    // picture.
    auto again = Tandrel::loadImage(&screen.get(), "mangFeat_img", {5, 7});
    run.advance();
    EXPECT_EQ(again->parent(), &screen.get());
    EXPECT_EQ(again->x(), 5);
    EXPECT_EQ(again->y(), 7);
    EXPECT_FALSE(again->error().empty()) << "a failed picture is only ignored";
    EXPECT_EQ(run.server.hits("/feat.png"), 1) << "pre-loaded once, not again";
    // The two requests are the feed itself and /feat.png.
    EXPECT_EQ(run.server.requests().size(), 2u) << "the file address was never fetched";
}

TEST(Tandrel, BrokenHugeSlowOrHostileFeedsLeaveTheGameWithTheSponsorLink)
{
    struct Case {
        const char* name;
        HttpRoute route;
    };
    // Each row breaks the feed in a different way: bad markup, wrong format, no body, an error
    // status around a good document, too much data, a late answer, a redirect to a file, and
    // values that must not be used. In the huge row the padding alone is FEED_MAX_BYTES long, so
    // with its tags the document is over the limit although it is well formed.
    const std::vector<Case> cases = {
        {"unparsable", {.body = "<feed><mang1_link_and>" + STORE_PAGE + "</feed"}},
        {"not xml", {.body = "{\"mang1_link_and\": \"" + STORE_PAGE + "\"}"}},
        {"empty", {.body = ""}},
        {"server error", {.status = 500, .body = feedXml({{"mang1_link_and", STORE_PAGE}})}},
        {"huge",
         {.body = feedXml({{"mang1_link_and", STORE_PAGE}, {"pad", std::string(settings::FEED_MAX_BYTES, 'p')}})}},
        {"endless", {.body = "<feed>", .endlessBytes = 100u << 20}},
        {"slow", {.body = feedXml({{"mang1_link_and", STORE_PAGE}}), .delayMs = 3000}},
        {"to a file", {.status = 302, .headers = {"Location: file:///etc/hostname"}}},
        {"hostile value", {.body = feedXml({{"mang1_link_and", "javascript:alert(1)"}})}},
        {"entity",
         {.body = "<!DOCTYPE f [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><feed><mang1_link_and>&x;"
                  "</mang1_link_and></feed>"}},
    };
    for (const Case& c : cases) {
        FeedRun run;
        // A fresh capture for each row keeps one row's warning out of the next row's count.
        enginetest::TraceCapture traces;
        run.server.route("/and.xml", c.route);
        startFeed(run);
        run.advance();
        // A document can parse and still hold no usable value, so the warning is tied to the parse
        // result: none if it parsed, exactly one if it did not.
        bool parsed = Tandrel::initialized();
        EXPECT_EQ(traces.count("Warning: Remote XML not loaded"), parsed ? 0 : 1) << c.name;
        // value_or treats a feed that never arrived and a refused value alike, since neither may
        // yield an address.
        EXPECT_EQ(Tandrel::getValue("mang1_link_and").value_or(""), "") << c.name;
        auto screen = platform::make<platform::Sprite>();
        // tap looks for its target by position, so the screen has to be on the stage first.
        run.p->stage().addChild(screen);
        auto button = Tandrel::createLinkButton(screen, offerButton(), "mang1_link_and");
        platform::testing::tap(*run.p, *button);
        EXPECT_EQ(run.opened(), (std::vector<std::string>{std::string(settings::SPONSOR_LINK)})) << c.name;
        // Starting again after a failure must not repeat the request; the hit count below stays at
        // one.
        startFeed(run);
        run.advance();
        EXPECT_EQ(run.server.hits("/and.xml"), 1) << c.name << ": a failed feed is not fetched again";
        EXPECT_TRUE(run.p->loop().uncaughtErrors().empty()) << c.name;
    }
}

TEST(Tandrel, LinkButtonOpensTheFeedsAddressOnceItHasArrived)
{
    FeedRun run;
    run.server.route("/and.xml", {.body = feedXml({{"mang1_link_and", STORE_PAGE}})});
    startFeed(run);
    auto screen = platform::make<platform::Sprite>();
    run.p->stage().addChild(screen);
    auto button = Tandrel::createLinkButton(screen, offerButton(), "mang1_link_and", {40, 30});
    EXPECT_EQ(button->parent(), &screen.get());
    EXPECT_EQ(button->x(), 40);
    // A tap lets the loop run, and the loop waits for the fetch: click before any turn instead.
    button->dispatchEvent(platform::MouseEvent(std::string(platform::MouseEvent::CLICK), true));
    run.advance();
    platform::testing::tap(*run.p, *button);
    // The same button opens two different addresses, so it looks its key up at each click and not
    // when it is created.
    EXPECT_EQ(run.opened(), (std::vector<std::string>{std::string(settings::SPONSOR_LINK), STORE_PAGE}));
}

TEST(Tandrel, KeepsOneLinkButtonPerKeyAndImageNameThatOutlivesItsScreen)
{
    FeedRun run;
    run.server.route("/and.xml", {.body = feedXml({{"mang1_link_and", STORE_PAGE}})});
    startFeed(run);
    run.advance();
    auto firstImage = offerButton();
    // A weak reference, so the test can see the first screen go away without keeping it alive
    // itself.
    platform::Weak<platform::Sprite> firstScreen;
    platform::RefPtr<LinkButton> first;
    {
        auto screen = platform::make<platform::Sprite>();
        firstScreen = screen;
        first = Tandrel::createLinkButton(screen, firstImage, "mang1_link_and").get();
        EXPECT_EQ(firstImage->parent(), first.get());
        // The button is taken off its screen before the block ends. After that nothing in the test
        // holds the screen, and if the kept button did, the check below would fail.
        screen->removeChild(*first);
    }
    EXPECT_FALSE(firstScreen.alive());

    auto nextScreen = platform::make<platform::Sprite>();
    auto nextImage = offerButton();
    nextScreen->addChild(nextImage);
    nextImage->setX(11);
    // This image has the same name, offerbtn, and the same key as the first, so the kept button
    // comes back and both the new image and the position 99, 99 are ignored.
    auto again = Tandrel::createLinkButton(nextScreen, nextImage, "mang1_link_and", {99, 99});
    EXPECT_EQ(&again.get(), first.get());
    EXPECT_EQ(nextImage->parent(), &nextScreen.get()) << "the new image is left as it was";
    EXPECT_EQ(nextImage->x(), 11);
    EXPECT_EQ(again->parent(), nullptr) << "the kept button is not added again";
    EXPECT_EQ(again->x(), 0);

    // The button has no parent now and cannot be tapped on a screen, so the click is sent to it
    // directly.
    again->dispatchEvent(platform::MouseEvent(std::string(platform::MouseEvent::CLICK), true));
    EXPECT_EQ(run.opened(), (std::vector<std::string>{STORE_PAGE}));

    auto other = offerButton();
    other->setName("ratebtn");
    // The key is unchanged and only the image name differs, which is enough for a separate button.
    EXPECT_NE(&Tandrel::createLinkButton(nextScreen, other, "mang1_link_and").get(), first.get());
}

} // namespace
