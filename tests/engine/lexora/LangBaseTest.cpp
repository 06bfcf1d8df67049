/*
 * Checks the key-to-text table: a text can be set once, doubtful texts are only traced as
 * warnings, and records export in one of two orders. Tables are made directly, or through their
 * class when the traced name matters.
 */
#include "engine/lexora/LangBase.h"
#include "engine/support/TraceCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using com::quorvane::lexora::LangBase;
using enginetest::TraceCapture;

namespace {

// A table as the game writes one: its class is known while its constructor runs.
class English : public LangBase {
    PLATFORM_CLASS()
public:
    // The order b, a, c, d decides which earlier keys each text is compared with, and so the
    // warnings expected below.
    English()
    {
        setTxt("b", "Same");
        setTxt("a", "Same");
        setTxt("c", "Line/nbreak");
        setTxt("d", "Same");
    }
};

PLATFORM_DEFINE_CLASS(English, "game.levels::English", LangBase::staticClass())

TEST(LangBaseTest, AKeyWithTextCannotBeSetAgainButAnEmptyOneCan)
{
    LangBase table;
    EXPECT_FALSE(table.all());
    // An empty text is stored but does not lock the key.
    table.setTxt("title", "");
    EXPECT_NO_THROW(table.setTxt("title", "Runes"));
    try {
        table.setTxt("title", "Other");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "'title' has already been set with 'Runes'");
    }
    EXPECT_EQ(table.getTxt("title"), "Runes");
    // An unknown key gives no value instead of an error.
    EXPECT_EQ(table.getTxt("none"), std::nullopt);
    ASSERT_TRUE(table.all());
    EXPECT_EQ(table.all()->size(), 1u);
    EXPECT_EQ(table.asArray().size(), 1u) << "a key set again keeps one record";
}

TEST(LangBaseTest, SlashNAndRepeatedTextsOnlyWarn)
{
    // Must exist before the table is made, because the warnings come from its constructor.
    TraceCapture traced;
    platform::Ref<platform::Object> table = English::staticClass().construct();
    // Setting d warns twice, for a and then b: key order, although b was set first.
    EXPECT_EQ(traced.lines, (std::vector<std::string>{
                                "WARNING: Setting key 'a', it's string 'Same' already appears inside key 'b' (object "
                                "[English])",
                                "WARNING: Key 'c' contains a '/n' character (Line/nbreak)",
                                "WARNING: Setting key 'd', it's string 'Same' already appears inside key 'a' (object "
                                "[English])",
                                "WARNING: Setting key 'd', it's string 'Same' already appears inside key 'b' (object "
                                "[English])",
                            }));
    EXPECT_EQ(dynamic_cast<LangBase&>(table.get()).getTxt("c"), "Line/nbreak");
}

TEST(LangBaseTest, ExportRecordsFollowSettingOrderOrTheMapsOrder)
{
    LangBase table;
    table.setTxt("zeta", "Z");
    table.setTxt("alpha", "A");
    using R = LangBase::ExportRecord;
    // A record holds the text, an empty string and the key. By default zeta comes first because it
    // was set first; with false, alpha does.
    EXPECT_EQ(table.asArray(), (std::vector<R>{{"Z", "", "zeta"}, {"A", "", "alpha"}}));
    EXPECT_EQ(table.asArray(false), (std::vector<R>{{"A", "", "alpha"}, {"Z", "", "zeta"}}));
}

} // namespace
