/*
 * Checks how code settings are built, drawn at random and looked up by screen class, and how a
 * helper event copies and prints itself. Code keeps its registrations in state shared by the whole
 * run of a platform, so each CodeTest case starts a platform of its own. Registering one class
 * with createFor opens the lookups getFor and getCode for other classes too.
 */
#include "engine/Ventora/helpers/Code.h"
#include "engine/Ventora/events/HelperEvent.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/Thrown.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using com::quorvane::Ventora::helpers::Code;
using enginetest::thrown;

namespace {

const platform::Class& safeClass()
{
    // Made on first use and kept for the process, so the same class is used before and after a
    // platform restart.
    static const platform::Class& c = enginetest::graphicClass("CodeSafe", {}, 0);
    return c;
}
const platform::Class& vaultClass()
{
    static const platform::Class& c = enginetest::graphicClass("CodeVault", {}, 0);
    return c;
}

struct CodeTest : ::testing::Test {
    std::unique_ptr<platform::Platform> platform = start();

    // Static, so that it can serve the member initializer above and also a test that restarts the
    // platform midway.
    static std::unique_ptr<platform::Platform> start()
    {
        return std::make_unique<platform::Platform>(platform::testing::fixtureOptions(),
                                                    platform::Platform::Screen::Headless);
    }
};

} // namespace

TEST_F(CodeTest, StandardMappingsListTheirEntriesInOrder)
{
    struct Case {
        const Code::Mapping& mapping;
        std::string joined;
    };
    for (const Case& c : {Case{Code::DEFAULT_MAPPING, "0123456789"}, Case{Code::NO_ZERO, "123456789"},
                          Case{Code::PIN_BASE, "1234567890"}, Case{Code::PIN, "123456789*0#"},
                          Case{Code::LETTERS, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}}) {
        std::string joined;
        for (const std::string& entry : c.mapping) {
            // Without this check a single entry "12" would join to the same text as the two
            // entries "1" and "2".
            EXPECT_EQ(entry.size(), 1u);
            joined += entry;
        }
        EXPECT_EQ(joined, c.joined);
    }
}

TEST_F(CodeTest, SettingsDefaultToTheDigitsAndFalseSelectsTypedInput)
{
    Code::Settings digits = Code::createCoderSettings(std::nullopt, "42");
    EXPECT_EQ(digits.btnsMapping, Code::DEFAULT_MAPPING);
    EXPECT_EQ(std::get<std::string>(digits.solution), "42");

    Code::Settings typed = Code::createCoderSettings(Code::TypedInput{}, std::vector<std::string>{"ab", "cd"});
    EXPECT_TRUE(typed.typedInput());
    EXPECT_EQ(Code::solutions(typed.solution), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(CodeTest, RegistryRefusesLookupsBeforeAnyRegistrationInEachRun)
{
    const std::string never = "No code settings were created, please use 'CoderNew.createFor' from the Main class.";
    EXPECT_EQ(thrown([] { (void)Code::getFor(safeClass()); }), never);

    // One registration is enough to end the refusal: an unregistered class now gives null or
    // nullopt instead of an exception.
    Code::createFor(safeClass());
    EXPECT_EQ(Code::getFor(vaultClass()), nullptr);
    EXPECT_EQ(Code::getCode(vaultClass()), std::nullopt);

    // The old platform must be gone before the new one is built; assigning directly would have
    // both alive for a moment.
    platform.reset();
    platform = start();
    EXPECT_EQ(thrown([] { (void)Code::getCode(safeClass()); }), never);
}

TEST_F(CodeTest, CreateForDrawsEachEntryFromTheMappingAfterThePrefix)
{
    // Six drawn entries after a prefix of three characters make the nine characters expected
    // below.
    Code::createFor(safeClass(), 6, Code::Mapping{"X", "Y"}, "id-");
    const Code::Settings* settings = Code::getFor(safeClass());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->btnsMapping, (Code::Mapping{"X", "Y"}));
    const std::string code = *Code::getCode(safeClass());
    ASSERT_EQ(code.size(), 9u);
    EXPECT_TRUE(code.starts_with("id-"));
    EXPECT_EQ(code.substr(3).find_first_not_of("XY"), std::string::npos);

    // Over many draws both entries turn up: a draw that always took the first would not.
    std::string all;
    // Twenty codes of four digits give 80 characters. With even draws, seeing five or fewer
    // different digits is practically impossible.
    for (int i = 0; i < 20; ++i) {
        Code::createFor(vaultClass(), 4);
        EXPECT_EQ(Code::getFor(vaultClass())->btnsMapping, Code::DEFAULT_MAPPING);
        all += *Code::getCode(vaultClass());
    }
    EXPECT_EQ(all.size(), 80u);
    EXPECT_GT(std::set<char>(all.begin(), all.end()).size(), 5u);

    // With a single entry the draw is certain. The result also shows that a new registration
    // replaces the earlier code, prefix included.
    Code::createFor(safeClass(), 2, Code::Mapping{"Q"});
    EXPECT_EQ(Code::getCode(safeClass()), "QQ");
}

TEST(HelperEventTest, ACopyCarriesTheIdAndTheTextNamesItAfterTheType)
{
    using com::quorvane::Ventora::events::HelperEvent;
    platform::Record frames;
    frames["0"] = 2;
    HelperEvent lose(HelperEvent::LOSE, frames, false, true);
    // clone() returns the base type, so the cast proves that the copy is still a HelperEvent.
    std::unique_ptr<platform::Event> copy = lose.clone();
    auto* helper = dynamic_cast<HelperEvent*>(copy.get());
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->type(), "helper_lose");
    EXPECT_EQ(helper->id().asRecord().find("0")->asNumber(), 2);
    EXPECT_TRUE(helper->cancelable());
    // A numeric id is printed bare, a string id in quotes.
    EXPECT_EQ(HelperEvent(HelperEvent::DONE, 1).toString(),
              "[HelperEvent type=\"helper_done\" id=1 bubbles=false cancelable=false eventPhase=0]");
    EXPECT_EQ(HelperEvent(HelperEvent::CHANGE, "7").toString(),
              "[HelperEvent type=\"helper_change\" id=\"7\" bubbles=false cancelable=false eventPhase=0]");
}
