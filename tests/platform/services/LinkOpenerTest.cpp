/*
 * Puts one table of addresses through the link opener twice, asking first whether each may be
 * opened and then opening it, and expects the same verdict both times. In a headless run accepted
 * addresses are only recorded.
 */
#include "platform/services/LinkOpener.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

namespace {

using platform::LinkOpener;

TEST(LinkOpener, OpensOnlyWebAndStoreAddresses)
{
    platform::Platform p(platform::testing::fixtureOptions(), platform::Platform::Screen::Headless);
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://sponsor.example.org/games", true},
        {"http://example.com/a?b=c&d=e", true},
        {"market://details?id=org.example.game", true},
        {"itms-apps://itunes.example.com/app/id1", true},
        {"amzn://apps/android?p=org.example.game", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"market://", false},
        {"data:text/html,<b>x</b>", false},
        {"vnd.example://open", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(LinkOpener::openable(c.url), c.opens) << c.url;
        EXPECT_EQ(LinkOpener::current().open(c.url), c.opens) << c.url;
        if (c.opens)
            expected.push_back(c.url);
    }
    // Compares order and exact text, so a refused address that slipped into the record would show.
    EXPECT_EQ(LinkOpener::current().opened(), expected);
    EXPECT_FALSE(LinkOpener::current().launches()) << "a headless run shows nobody a browser";
}

} // namespace
