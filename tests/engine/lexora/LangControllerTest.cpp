/*
 * Checks the static language controller: looking up texts, installing tables, calling bound
 * functions, filling text fields, and saving or exporting the current table. setLang() is the
 * centre of it: it builds the table, takes over the settings and then calls the bound functions,
 * while getString() and the setText() family read from the table it installed. The state belongs
 * to the controller and not to an object, so tests that bind functions also unbind them.
 */
#include "engine/lexora/LangController.h"
#include "engine/display/TextExtend.h"
#include "engine/lexora/LangTestTables.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/io/Json.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using com::quorvane::lexora::LangController;
using com::quorvane::utils::GraphicsDesignExtension;
using enginetest::TableClass;
using enginetest::TraceCapture;

namespace {

// The default text "old" makes a field that was never written easy to recognise.
platform::Ref<platform::TextField> field(const std::string& name, const std::string& text = "old")
{
    auto f = platform::make<platform::TextField>();
    f->setName(name);
    f->setText(text);
    return f;
}

// Returns the message so that a test can compare its exact words. Only std::logic_error is caught;
// any other exception leaves this function and fails the test.
std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

class LangTest : public ::testing::Test {
protected:
    // Declared before the tables, so the platform is there when they are made and is destroyed
    // after them.
    platform::Platform p{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
    // The odd entries each serve a case: "empty" is a key without text, "hello" has a variant with
    // the suffix _f, and "only_f" is a variant with no plain key.
    TableClass english{"game.levels::English",
                       {{"title", "Runequay"},
                        {"play", "Play"},
                        {"empty", ""},
                        {"hello", "Hello"},
                        {"hello_f", "Hello, madam"},
                        {"only_f", "Variant only"}}};
    TableClass other{"game.levels::Other", {{"title", "Autre"}}};
    int calls = 0;

    void count() { ++calls; }
};

class Counter : public platform::Object {
public:
    int calls = 0;
    void refill() { ++calls; }
    // Throws a std::runtime_error, which can't be mistaken for the std::logic_error that the
    // controller raises itself.
    void fail() { throw std::runtime_error("refill failed"); }
};

int freeCalls = 0;
void freeRefill() { ++freeCalls; }

TEST_F(LangTest, LookupsNeedATableAndAKeyWithText)
{
    const std::string notInitialized = "LangController hasn't been initialized with a default language, initialize "
                                       "it using: 'LangController.setLang()'";
    EXPECT_EQ(errorOf([] { (void)LangController::getString("title"); }), notInitialized);
    EXPECT_EQ(errorOf([] { (void)LangController::keyExists("title"); }), notInitialized);
    // Asking for the current table is allowed before setLang() and gives an empty result, unlike
    // the two lookups above.
    EXPECT_FALSE(LangController::currentLang());

    LangController::setLang(english.cls());
    EXPECT_EQ(LangController::getString("title"), "Runequay");
    EXPECT_EQ(errorOf([] { (void)LangController::getString("nope"); }),
              "No text was found for key: 'nope' inside language: '[class English]'");
    // An empty text counts as missing for getString(), though keyExists() below still reports the
    // key.
    EXPECT_EQ(errorOf([] { (void)LangController::getString("empty"); }),
              "No text was found for key: 'empty' inside language: '[class English]'");
    EXPECT_TRUE(LangController::keyExists("empty"));
    EXPECT_FALSE(LangController::keyExists("nope"));
}

TEST_F(LangTest, ATableThatSetsAKeyTwiceLeavesTheEarlierTableInstalled)
{
    TableClass broken{"game.levels::Broken", {{"a", "A"}, {"a", "B"}}};
    LangController::setLang(english.cls(), false, 65);
    // Every argument differs from the installed settings, so the checks below show that none of
    // them was taken over. The new table has to be built before anything is replaced.
    EXPECT_EQ(errorOf([&] { LangController::setLang(broken.cls(), true, 10, "rtl", "Other"); }),
              "'a' has already been set with 'A'");
    EXPECT_EQ(LangController::currentLang(), english.cls());
    EXPECT_TRUE(LangController::embedFonts());
    EXPECT_EQ(LangController::dialogsSlice(), 65u);
    EXPECT_EQ(LangController::direction(), "ltr");
}

TEST_F(LangTest, TheAlternativeSuffixIsTriedFirstButNeverByKeyExists)
{
    LangController::setLang(english.cls());
    LangController::setAlternativeGender("_f");
    // With the suffix set, "hello" is looked up as "hello_f" first. "title" has no such variant
    // and falls back to its plain key, while "only" is found through its variant alone.
    EXPECT_EQ(LangController::getString("hello"), "Hello, madam");
    EXPECT_EQ(LangController::getString("title"), "Runequay");
    EXPECT_EQ(LangController::getString("only"), "Variant only");
    EXPECT_FALSE(LangController::keyExists("only"));
    LangController::setLang(other.cls());
    EXPECT_EQ(LangController::alternative(), "_f") << "kept across tables";
    LangController::setAlternativeGender(std::nullopt);
    LangController::setLang(english.cls());
    EXPECT_EQ(LangController::getString("hello"), "Hello");
}

TEST_F(LangTest, SettingsFollowEachSetLang)
{
    LangController::setLang(english.cls());
    // embedFonts() is the opposite of setLang()'s second argument: it is false here by default and
    // true below, where false is passed.
    EXPECT_FALSE(LangController::embedFonts());
    EXPECT_EQ(LangController::dialogsSlice(), 50u);
    EXPECT_EQ(LangController::direction(), "ltr");
    EXPECT_EQ(LangController::font(), "EnSpoiler Regular");
    EXPECT_TRUE(LangController::isDefaultFont());
    LangController::switchMute();
    LangController::setLang(english.cls(), false, 65, "rtl", "Serif");
    EXPECT_TRUE(LangController::embedFonts());
    EXPECT_EQ(LangController::dialogsSlice(), 65u);
    EXPECT_EQ(LangController::direction(), "rtl");
    EXPECT_FALSE(LangController::isDefaultFont());
    EXPECT_TRUE(LangController::isMute()) << "the mute flag outlives a new table";
    EXPECT_EQ(LangController::currentLangString(), "English");
    ASSERT_TRUE(LangController::all());
    EXPECT_EQ(LangController::all()->at("play"), "Play");
}

TEST_F(LangTest, SetLangTracesTheNumberOfStrings)
{
    enginetest::Pairs many;
    // Makes the keys k0 to k25, which gives the 26 in the trace. The texts all differ, so no
    // warning about repeated text joins that line.
    for (int i = 0; i < 26; ++i)
        many.emplace_back("k" + std::to_string(i), "text " + std::to_string(i));
    TableClass big{"game.levels::Big", many};
    TraceCapture traced;
    LangController::setLang(big.cls());
    EXPECT_EQ(traced.lines, std::vector<std::string>{"Number of language strings: 26"});
}

TEST_F(LangTest, BoundFunctionsRunOncePerBindAndAtEachSetLangUntilUnbound)
{
    auto counter = platform::make<Counter>();
    LangController::bind(counter.operator->(), &Counter::refill);
    LangController::bind(counter.operator->(), &Counter::refill);
    // Each bind calls the function at once, even though no table has been installed yet.
    EXPECT_EQ(counter->calls, 2) << "called at each bind with update";
    LangController::bind(&freeRefill, false);
    EXPECT_EQ(freeCalls, 0);
    LangController::setLang(english.cls());
    // The count goes from 2 to 3 and not to 4, so binding the same function twice left a single
    // entry.
    EXPECT_EQ(counter->calls, 3) << "one entry for the same function";
    EXPECT_EQ(freeCalls, 1);
    LangController::unbind(counter.operator->(), &Counter::refill);
    LangController::unbind(&freeRefill);
    // Unbinding a function that is no longer bound is accepted and does nothing.
    LangController::unbind(&freeRefill);
    LangController::setLang(english.cls());
    EXPECT_EQ(counter->calls, 3);
    EXPECT_EQ(freeCalls, 1);
}

TEST_F(LangTest, ABoundFunctionThatThrowsStopsSetLangAfterTheTableIsInstalled)
{
    auto first = platform::make<Counter>();
    auto later = platform::make<Counter>();
    // Bound without the immediate call, since fail() would otherwise throw here and not inside
    // setLang().
    LangController::bind(first.operator->(), &Counter::fail, false);
    LangController::bind(later.operator->(), &Counter::refill, false);
    TraceCapture traced;
    EXPECT_THROW(LangController::setLang(other.cls()), std::runtime_error);
    // The table is installed before the bound functions run, so it stays in place after the error.
    // The functions bound later are skipped, and setLang() ends before it traces a count.
    EXPECT_EQ(LangController::currentLang(), other.cls());
    EXPECT_EQ(later->calls, 0);
    EXPECT_EQ(traced.count("Number of language strings"), 0);
    // Both counters are local to this test, so they are unbound before they go away.
    LangController::unbind(first.operator->(), &Counter::fail);
    LangController::unbind(later.operator->(), &Counter::refill);
}

TEST_F(LangTest, SetTextOnAWrapperFallsBackToTheTxtPartAndWarnsOfAMissingOne)
{
    const platform::Class& art = platform::ClassRegistry::global().add(
        "test::PanelArt_GD", &platform::Sprite::staticClass(), [](const platform::Class& self, const platform::Value*) {
            auto s = platform::make<platform::Sprite>();
            s->addChild(field("titletxt"));
            // Gives the sprite the class it was registered under, not the plain Sprite class.
            s->setObjectClass(self);
            return platform::RefPtr<platform::Object>(s);
        });
    auto panel = platform::make<GraphicsDesignExtension>(&art);
    LangController::setLang(english.cls(), false);
    // Starts after setLang(), so the list holds only what setText() itself traces.
    TraceCapture traced;
    // No part is called "title", so "titletxt" is filled. For "missing" there is neither a part
    // nor a text, yet only a warning follows: the part is looked for first, and getString() would
    // have thrown.
    LangController::setText(*panel, std::nullopt, "title", "missing");
    auto& title = dynamic_cast<platform::TextField&>(*panel->getInner("titletxt"));
    EXPECT_EQ(title.text(), "Runequay");
    EXPECT_TRUE(title.embedFonts());
    EXPECT_FALSE(title.mouseEnabled());
    EXPECT_EQ(traced.lines, std::vector<std::string>{"WARNING: TextField named \"missing/txt\" wasn't found inside " +
                                                     panel->toString()});

    // The older call accepts only the name with "txt" added, and it throws where setText() would
    // warn.
    EXPECT_NE(errorOf([&] { LangController::setTextOld(*panel, "missing"); }).find("missingtxt"), std::string::npos)
        << "for a wrapper the missing part is the wrapper's own error";
    platform::ClassRegistry::global().remove("test::PanelArt_GD");
}

TEST_F(LangTest, SetTextOnAContainerPrefersThePartNamedLikeTheKey)
{
    auto box = platform::make<platform::Sprite>();
    // Added first, so choosing "play" below can't be explained by the order of the children.
    box->addChild(field("playtxt"));
    box->addChild(field("play"));
    LangController::setLang(english.cls());
    LangController::setText(*box, "left", "play");
    auto& exact = dynamic_cast<platform::TextField&>(*box->getChildByName("play"));
    EXPECT_EQ(exact.text(), "Play");
    EXPECT_EQ(exact.autoSize(), platform::TextFieldAutoSize::Left);
    EXPECT_EQ(dynamic_cast<platform::TextField&>(*box->getChildByName("playtxt")).text(), "old");
}

TEST_F(LangTest, SetTextOnAButtonWritesEveryStatesFields)
{
    // The field is named "label", which matches no key used here, so a button's fields are filled
    // whatever they are called.
    auto state = [] {
        auto s = platform::make<platform::Sprite>();
        s->addChild(field("label"));
        return s;
    };
    auto up = state(), over = state(), down = state();
    auto button = platform::make<platform::SimpleButton>(up, over, down, platform::make<platform::Shape>());
    LangController::setLang(english.cls());
    LangController::setText(*button, std::nullopt, "play");
    for (auto* s : {&up, &over, &down})
        EXPECT_EQ(dynamic_cast<platform::TextField&>(*(*s)->getChildByName("label")).text(), "Play");

    // The up state is now a bare shape without children, which must be passed over while the over
    // state still gets its text.
    auto shapeUp = platform::make<platform::SimpleButton>(platform::make<platform::Shape>(), over, down, up);
    LangController::setTextOld(*shapeUp, "title");
    EXPECT_EQ(dynamic_cast<platform::TextField&>(*over->getChildByName("label")).text(), "Runequay");
}

TEST_F(LangTest, SetTextDirectWritesRawTextWithoutATableAndOldFieldsNeedTheirPart)
{
    auto f = field("any");
    // With true the string is written as it is, so no table is needed. Without it, as in the
    // throwing call below, the string is a key and needs one.
    platform::Ref<com::quorvane::display::TextExtend> wrapper =
        LangController::setTextDirect(*f, "As is", true, "center");
    EXPECT_EQ(f->text(), "As is");
    EXPECT_EQ(wrapper->txt(), f.operator->());
    EXPECT_EQ(f->autoSize(), platform::TextFieldAutoSize::Center);
    EXPECT_THROW(LangController::setTextDirect(*f, "title"), std::logic_error);

    LangController::setLang(english.cls(), false);
    auto box = platform::make<platform::Sprite>();
    box->addChild(field("titletxt"));
    LangController::setTextOld(*box, "title");
    EXPECT_EQ(dynamic_cast<platform::TextField&>(*box->getChildByName("titletxt")).text(), "Runequay");
    EXPECT_EQ(errorOf([&] { LangController::setTextOld(*box, "play"); }),
              "TextField named \"play/txt\" wasn't found inside " + box->toString());
}

TEST_F(LangTest, TheSavedStateInstallsTheSameTableAgain)
{
    // A null state is accepted and leaves the controller without a table.
    LangController::loadSavedState(nullptr);
    EXPECT_FALSE(LangController::currentLang());
    LangController::setLang(english.cls(), false, 65, "rtl", "Serif");
    platform::Record saved = LangController::getSavedState();
    // The table is saved by its full class name, and loading finds the class again from that.
    EXPECT_EQ(saved.find("currentLang")->asString(), "game.levels::English");
    EXPECT_EQ(saved.fields.size(), 5u);
    // Installs another table with default settings, so the checks after loading can't pass on
    // values left over from before.
    LangController::setLang(other.cls());
    LangController::loadSavedState(&saved);
    EXPECT_EQ(LangController::currentLang(), english.cls());
    EXPECT_TRUE(LangController::embedFonts());
    EXPECT_EQ(LangController::dialogsSlice(), 65u);
    EXPECT_EQ(LangController::direction(), "rtl");
    EXPECT_EQ(LangController::font(), "Serif");
}

TEST_F(LangTest, TheTableExportsAsRecordsAndJson)
{
    // The quotation marks test escaping: the text must come back unchanged after being written as
    // JSON and parsed.
    TableClass small{"game.levels::Small", {{"zeta", "Z \"quoted\""}, {"alpha", "A"}}};
    LangController::setLang(small.cls());
    auto records = LangController::asArray();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].data, "zeta");
    platform::Value json = platform::parseJson(LangController::asJSON());
    ASSERT_TRUE(json.isArray());
    const platform::Record& first = json.asArray().at(0).asRecord();
    // The text's column is called "English" even though this table's class is Small, so the name
    // is fixed and not taken from the class.
    EXPECT_EQ(first.find("English")->asString(), "Z \"quoted\"");
    EXPECT_EQ(first.find("Translation")->asString(), "");
    EXPECT_EQ(first.find("data")->asString(), "zeta");
    // With false the records follow the map's order, so "alpha" comes before "zeta" although it
    // was set second.
    EXPECT_EQ(platform::parseJson(LangController::asJSON(false)).asArray().at(0).asRecord().find("data")->asString(),
              "alpha");
}

} // namespace
