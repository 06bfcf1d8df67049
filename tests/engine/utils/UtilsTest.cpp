/*
 * Checks the static helpers of Utils: class names and lookup, cloning and comparison, text and URL
 * parsing, angles and rounding, device queries, display objects and trace dumps. The fixture puts
 * three classes into the global registry before each test and takes them out afterwards, because
 * lookup by name goes through that registry. Helpers that print are checked through captured trace
 * lines. Two tests do without the fixture, since they build their own platform: one for each kind
 * of device, the other with its own asset directory.
 */
#include "engine/utils/Utils.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/BitmapReference.h"
#include "engine/utils/Callback.h"
#include "engine/utils/FunctionReference.h"
#include "engine/utils/UtilsClasses.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/io/AmfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

using com::quorvane::utils::Callback;
using com::quorvane::utils::FunctionReference;
using com::quorvane::utils::Utils;
using platform::Value;

namespace {

// One full turn in radians, about 6.283.
constexpr double turn = 2 * std::numbers::pi;

Value of(platform::RefPtr<platform::Object> o) { return Value(std::move(o)); }

// Classes named as the engine names them: registered for lookup, removed afterwards.
class UtilsTest : public ::testing::Test {
protected:
    // The three names differ in shape: a dotted package, a package of one part, and none at all.
    // The package helpers answer differently for each. The fields keep the registry's own
    // addresses, so lookups can be checked by identity, and they must not be used after TearDown.
    void SetUp() override
    {
        auto& registry = platform::ClassRegistry::global();
        deep = &registry.add("com.quorvane.rooms::Cellar", &platform::objectClassInfo());
        shallow = &registry.add("lexora::Word", &platform::objectClassInfo());
        // Has Sprite as its base, while the other two sit directly under the root class.
        bare = &registry.add("Lamp_GD", &platform::Sprite::staticClass());
    }
    // The registry is shared by the whole process, so classes left in it would be visible to later
    // tests. The names must match those added in SetUp.
    void TearDown() override
    {
        for (const char* name : {"com.quorvane.rooms::Cellar", "lexora::Word", "Lamp_GD"})
            platform::ClassRegistry::global().remove(name);
    }

    enginetest::HeadlessPlatform run;
    enginetest::TraceCapture traces;
    const platform::Class* deep = nullptr;
    const platform::Class* shallow = nullptr;
    const platform::Class* bare = nullptr;
};

} // namespace

TEST_F(UtilsTest, ClassNamesAndTheirParts)
{
    // The package keeps its trailing "::", and the main package is the first part with its dot,
    // empty when the package has no dot. Without a package, getPackage gives the whole name,
    // "Lamp_GD", while getMainPackage gives an empty text.
    struct Case {
        const platform::Class* c;
        std::string package, mainPackage, simple;
    } cases[] = {
        {deep, "com.quorvane.rooms::", "com.", "Cellar"},
        {shallow, "lexora::", "", "Word"},
        {bare, "Lamp_GD", "", "Lamp_GD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c->name());
        EXPECT_EQ(Utils::getPackage(Value(*c.c)), c.package);
        EXPECT_EQ(Utils::getMainPackage(Value(*c.c)), c.mainPackage);
        EXPECT_EQ(Utils::removePackage(Value(*c.c)), c.simple);
        EXPECT_EQ(Utils::classRawName(Value(*c.c)), c.simple);
        // The printed form of a class, such as "[class Lamp_GD]", is accepted in place of the
        // class itself.
        EXPECT_EQ(Utils::classRawName(Value(c.c->textForm())), c.simple);
    }
    auto instance = platform::make<platform::Object>();
    instance->setObjectClass(*deep);
    EXPECT_EQ(Utils::getPackage(of(instance)), "com.quorvane.rooms::") << "an instance answers for its class";
    // A record without a class name counts as a plain Object.
    EXPECT_EQ(Utils::qualifiedClassName(Value(platform::Record{})), "Object");
    // Caught by hand because the message matters too; ADD_FAILURE reports the case in which
    // nothing is thrown.
    try {
        (void)Utils::classRawName(Value(3));
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Function 'Utils.classRawName()' accepts Classes or Strings only!");
    }
}

TEST_F(UtilsTest, ClassesAreFoundByTheirNames)
{
    // A text counts when it is a registered qualified name or the printed form of a class.
    // "Cellar" fails because its package is missing. Numbers and null give false and don't throw.
    struct Case {
        Value value;
        bool isClass;
    } cases[] = {
        {"com.quorvane.rooms::Cellar", true},
        {"[class Lamp_GD]", true},
        {"Cellar", false},
        {"", false},
        {3, false},
        {Value(nullptr), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::isClass(c.value), c.isClass) << c.value.toText();

    EXPECT_EQ(&Utils::stringToClass("com.quorvane.rooms::Cellar"), deep);
    // A dot before the class name works as well as "::".
    EXPECT_EQ(&Utils::stringToClass("com.quorvane.rooms.Cellar"), deep);
    EXPECT_EQ(&Utils::stringToClass("[class Lamp_GD]"), bare);
    // Where isClass would answer false, stringToClass throws, so callers with doubtful names
    // should ask first.
    EXPECT_THROW((void)Utils::stringToClass("com.quorvane.rooms::Attic"), std::exception);
}

TEST_F(UtilsTest, ExtendingWalksTheBases)
{
    const platform::Class& root = platform::objectClassInfo();
    const platform::Class& sprite = platform::Sprite::staticClass();
    const platform::Class& clip = platform::MovieClip::staticClass();
    // A class extends itself, and the relation runs one way: MovieClip is no base of Sprite. A
    // null on either side gives false, with one exception: against the root class the answer is
    // true even without a type.
    struct Case {
        const platform::Class* type;
        const platform::Class* base;
        bool extends;
    } cases[] = {
        {deep, deep, true},     {bare, &sprite, true},  {&sprite, &clip, false}, {bare, &clip, false},
        {nullptr, deep, false}, {deep, nullptr, false}, {deep, &root, true},     {nullptr, &root, true},
    };
    // The null checks in the message are needed because some cases have no class to name.
    for (const auto& c : cases)
        EXPECT_EQ(Utils::isExtending(c.type, c.base), c.extends)
            << (c.type ? c.type->name() : "none") << " / " << (c.base ? c.base->name() : "none");
}

TEST_F(UtilsTest, RegisteredClassesTravelUnderTheirQualifiedNames)
{
    // No class of this name is registered, so the call leaves one trace line and goes on.
    Utils::registerObject(Value("com.quorvane.rooms::Attic"));
    EXPECT_EQ(traces.lines.size(), 1u) << "a name that names no class is traced, not thrown";

    traces.lines.clear();
    Utils::registerObject(Value("com.quorvane.rooms::Cellar"));
    // Takes an instance as well as a name. The alias comes from the object's class; its "k" plays
    // no part.
    Utils::registerObject(of(platform::make<FunctionReference>("k")));
    EXPECT_TRUE(traces.lines.empty());
    struct Case {
        const platform::Class* c;
        std::string alias;
    } cases[] = {{deep, "com.quorvane.rooms::Cellar"},
                 {&FunctionReference::staticClass(), "com.quorvane.utils::FunctionReference"}};
    for (const auto& c : cases) {
        const std::string* alias = platform::ClassAliases::global().aliasOf(*c.c);
        ASSERT_NE(alias, nullptr) << c.alias;
        EXPECT_EQ(*alias, c.alias);
    }

    // After this call the engine's own utility classes can be found by name, like those the
    // fixture adds.
    com::quorvane::utils::registerUtilsClasses();
    EXPECT_EQ(&Utils::stringToClass("com.quorvane.utils::BitmapReference"),
              &com::quorvane::utils::BitmapReference::staticClass());
}

TEST_F(UtilsTest, ClonesAreDeepAndKeepTheirKinds)
{
    // Done before cloning: a reference travels under its class alias and has to come back as a
    // FunctionReference.
    FunctionReference::registerAlias();
    platform::Record inner;
    inner["flag"] = true;
    inner["list"] = platform::Array{1, 2.5, "three"};
    platform::Record source;
    source["level"] = 4;
    source["inner"] = inner;
    source["callback"] = of(platform::make<FunctionReference>("Room.open"));
    Value original(source);

    Value copy = Utils::clone(original);
    ASSERT_TRUE(copy.isRecord());
    // Compares addresses: the copy must be a record of its own, not a second handle on the source.
    EXPECT_NE(&copy.asRecord(), &original.asRecord());
    EXPECT_EQ(*copy.asRecord().find("level"), Value(4));
    EXPECT_EQ(*copy.asRecord().find("inner"), original.asRecord()["inner"]);
    const Value& callback = *copy.asRecord().find("callback");
    ASSERT_NE(callback.as<FunctionReference>(), nullptr);
    EXPECT_EQ(callback.as<FunctionReference>()->func(), "Room.open");
    copy.asRecord().find("inner")->asRecord()["flag"] = false;
    EXPECT_EQ(*inner.find("flag"), Value(true)) << "nested records are copies too";
    // Uses a fresh clone, since `copy` was changed just above.
    EXPECT_TRUE(Utils::compare(original, Utils::clone(original)));
}

// A class value can't be copied itself, as the deeper case below shows. cloneKeepClass therefore
// turns first-level classes into text for the copy, and populateObjectsClasses turns that text
// back into classes, in place. Ordinary text such as "walk" passes through both unchanged.
TEST_F(UtilsTest, CopiesKeepFirstLevelClassesAsTextAndGetThemBack)
{
    platform::Record record;
    record["actorClass"] = Value(*bare);
    record["anim"] = "walk";
    Value original(record);

    Value copy = Utils::cloneKeepClass(original);
    EXPECT_EQ(*copy.asRecord().find("actorClass"), Value("[class Lamp_GD]"));
    EXPECT_EQ(*original.asRecord().find("actorClass"), Value(*bare)) << "the source gets its classes back";
    Utils::populateObjectsClasses(copy);
    EXPECT_EQ(*copy.asRecord().find("actorClass"), Value(*bare));
    EXPECT_EQ(*copy.asRecord().find("anim"), Value("walk"));

    // Array elements are treated like record fields: the class becomes text and the number stays.
    Value list(platform::Array{Value(*bare), 1});
    EXPECT_EQ(Utils::cloneKeepClass(list), Value(platform::Array{"[class Lamp_GD]", 1}));

    // Deeper classes are not converted, so the copy fails, and the source is left as it was.
    platform::Record holder;
    holder["top"] = Value(*bare);
    // A class one level further down, inside an anonymous record, which is beyond the reach of the
    // conversion.
    holder["inner"] = Value(platform::Record{{}, {{"actor", Value(*bare)}}});
    Value deepHolder(holder);
    EXPECT_THROW((void)Utils::cloneKeepClass(deepHolder), std::exception);
    // `top` is a first-level class, so it would be left as text if the source were restored only
    // after a successful copy.
    EXPECT_EQ(*deepHolder.asRecord().find("top"), Value(*bare));

    auto reference = platform::make<FunctionReference>("k");
    // Compares addresses: a FunctionReference is passed through, not copied.
    EXPECT_EQ(Utils::cloneKeepClass(of(reference)).asObject().get(), &reference.get()) << "returned itself";
    try {
        (void)Utils::cloneKeepClass(Callback([](std::span<const Value>) { return Value(); }));
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Should not use this for functions, only objects. Instead - make sure the object is "
                               "not a function before passing it here");
    }
}

TEST_F(UtilsTest, ComparisonIsByEncoding)
{
    // Adds the fields in the same order each time, so two records differ only in their values.
    auto record = [](int level, std::string name) {
        platform::Record r;
        r["level"] = level;
        r["name"] = std::move(name);
        return Value(r);
    };
    EXPECT_TRUE(Utils::compare(record(1, "a"), record(1, "a")));
    EXPECT_FALSE(Utils::compare(record(1, "a"), record(2, "a"))) << "same length, one byte differs";
    EXPECT_FALSE(Utils::compare(record(1, "a"), record(1, "ab")));
    // The type is part of the encoding, so a number and its text are not equal.
    EXPECT_FALSE(Utils::compare(Value(1), Value("1")));
}

TEST_F(UtilsTest, FieldsAndListsFromTexts)
{
    platform::Record r;
    r["b"] = 2;
    r["a"] = "x";
    // Values come in the order the fields were added, b before a, and not sorted by name.
    EXPECT_EQ(Utils::objectToArray(Value(r)), (platform::Array{2, "x"}));
    // The gap between two commas is kept as an empty text, so positions stay true to the input.
    EXPECT_EQ(Utils::parseStringToArray("a,b,,c"), (platform::Array{"a", "b", "", "c"}));
    // With the flag set, "|" separates the outer lists and commas the inner ones: "1,2|3" gives
    // two lists, of two and one. The parts stay texts and don't become numbers.
    EXPECT_EQ(Utils::parseStringToArray("1,2|3", true),
              (platform::Array{Value(platform::Array{"1", "2"}), Value(platform::Array{"3"})}));
}

TEST_F(UtilsTest, DomainsOfLoadAddresses)
{
    // For web addresses the host comes back in lower case. Unless the full host is asked for, its
    // first label is dropped when more than two are there: games.portal.example.com gives
    // portal.example.com, while example.com stays whole. Addresses without a host give just their
    // scheme part.
    struct Case {
        std::string url;
        bool full;
        std::string domain;
    } cases[] = {
        {"file:///home/game/Runequay.bin", false, "file:///"},
        {"https://Games.Portal.Example.COM/play/x.bin", false, "portal.example.com"},
        {"https://games.portal.example.com/play/x.bin", true, "games.portal.example.com"},
        {"https://example.com/x.bin", false, "example.com"},
        {"https://www.example.com/x.bin", false, "example.com"},
        {"app:/x.bin", false, "app:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::getDomain(c.url, c.full), c.domain) << c.url;
}

TEST_F(UtilsTest, AnglesReduceIntoOneTurn)
{
    // Results lie between 0 and one turn, and exactly one turn stays as it is, though two turns or
    // minus one turn give 0. For example, -7 needs two turns added and ends near 5.566, and 20
    // loses three and ends near 1.150.
    struct Case {
        double angle, normal;
    } cases[] = {
        {-1, turn - 1},     {7, 7 - turn},       {3, 3},     {turn, turn},  {0, 0},
        {-7, 2 * turn - 7}, {20, 20 - 3 * turn}, {-turn, 0}, {2 * turn, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Utils::normalizeAngle(c.angle), c.normal, 1e-12) << c.angle;
    // Doubles of this size lie far more than one turn apart, so no exact angle can be expected,
    // only the range. Taking off one turn at a time would leave the value unchanged and never
    // finish.
    double huge = Utils::normalizeAngle(1e300);
    EXPECT_TRUE(huge >= 0 && huge <= turn);
    // Infinities and NaN have no place within a turn and come back as NaN.
    for (double bad : {INFINITY, -INFINITY, NAN})
        EXPECT_TRUE(std::isnan(Utils::normalizeAngle(bad)));
}

TEST_F(UtilsTest, RoundingToTheNearestStepGoesUpAtHalves)
{
    // Halves go towards positive infinity, also below zero: -2.5 becomes -2, not -3. With step 5,
    // 7.5 is 1.5 steps and goes up to 10, while 7 is 1.4 steps and goes down to 5.
    struct Case {
        double value, step, rounded;
    } cases[] = {{7, 5, 5}, {7.5, 5, 10}, {2.5, 1, 3}, {-2.5, 1, -2}, {0.26, 0.25, 0.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Utils::roundToNearest(c.value, c.step), c.rounded) << c.value << " to " << c.step;
}

// The limit is found by asking for one pixel more than the start value. A refusal states the real
// limit, which is then returned. If the request is accepted, the start value is the answer, so
// 2048 here doesn't mean that larger textures fail.
TEST_F(UtilsTest, TheTextureLimitIsWhatTheGpuRefuses)
{
    EXPECT_EQ(Utils::getTextureSizeLimitation(), 4096u) << "4097 is refused, stating 4096";
    EXPECT_EQ(Utils::getTextureSizeLimitation("baseline"), 2048u) << "2049 is accepted, so the start value stands";
    EXPECT_EQ(Utils::getTextureSizeLimitation("baselineConstrained"), 2048u);
}

TEST(UtilsPlatform, DeviceKindsDecideThePlatformTests)
{
    struct Case {
        platform::DeviceKind kind;
        bool android, ios;
    } cases[] = {{platform::DeviceKind::Android, true, false},
                 {platform::DeviceKind::Ios, false, true},
                 {platform::DeviceKind::Desktop, false, false}};
    for (const auto& c : cases) {
        // Made anew for each kind and destroyed at the end of the round, so one platform is gone
        // before the next is built.
        enginetest::HeadlessPlatform run(c.kind);
        EXPECT_EQ(Utils::isAndroid(), c.android);
        EXPECT_EQ(Utils::isIOS(), c.ios);
        EXPECT_EQ(Utils::isMobile(), c.android || c.ios);
    }
    // Exactly one of the two is true, whichever way the tests were built.
    EXPECT_NE(Utils::isDebugBuild(), Utils::isReleaseBuild());
}

TEST_F(UtilsTest, DisplayObjectsStopAnsweringAndClipsPauseAtEveryDepth)
{
    auto sprite = platform::make<platform::Sprite>();
    sprite->setButtonMode(true);
    Utils::makeDisplayObjectUnresponsive(*sprite);
    EXPECT_FALSE(sprite->buttonMode());
    EXPECT_FALSE(sprite->mouseEnabled());
    EXPECT_FALSE(sprite->mouseChildren());

    // Three levels deep, so that stopping at direct children would be noticed.
    auto root = platform::make<platform::MovieClip>();
    auto child = platform::make<platform::MovieClip>();
    auto grandchild = platform::make<platform::MovieClip>();
    child->addChild(grandchild);
    root->addChild(child);
    for (auto* clip : {&root.get(), &child.get(), &grandchild.get()})
        clip->play();

    // The false leaves the clip itself alone and reaches just what lies below it, down to the
    // grandchild.
    Utils::pauseClip(*root, false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
    Utils::pauseClip(*root);
    EXPECT_FALSE(root->isPlaying());
    // The root was paused by the call before, so it shows that a clip left out of the resume stays
    // paused.
    Utils::unpauseClip(*root, false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    Utils::unpauseClip(*root);
    EXPECT_TRUE(root->isPlaying());

    // The root stands at the origin and the child at (3, 4), so the distance is the square root of
    // 9 + 16, which is 5.
    child->setX(3);
    child->setY(4);
    EXPECT_DOUBLE_EQ(Utils::geObjectsDistance(*root, *child), 5);
}

TEST_F(UtilsTest, DumpsGoToTheTrace)
{
    platform::Record inner;
    inner["c"] = 2;
    platform::Record r;
    r["a"] = 1;
    r["b"] = inner;
    Utils::print_r(Value(r));
    ASSERT_EQ(traces.lines.size(), 1u);
    // A nested record prints its type, then its fields one tab further in, between braces.
    EXPECT_EQ(traces.lines[0], "[a] => 1\n[b] => object [Object] {\n\t[c] => 2\n}\n");
    // The second argument is the depth, which sets the number of leading tabs.
    EXPECT_EQ(Utils::print_r(Value(inner), 2), "\t\t[c] => 2\n") << "deeper levels return their text";

    traces.lines.clear();
    // The record contains itself. dumpObject prints one level, showing `self` by its type, so the
    // loop doesn't catch it.
    Value cyclic{platform::Record{}};
    cyclic.asRecord()["n"] = 1;
    cyclic.asRecord()["self"] = cyclic;
    Utils::dumpObject(cyclic);
    EXPECT_EQ(traces.lines,
              (std::vector<std::string>{"-start of object-", std::string(17, '-'), "n->1", "self->object [Object]",
                                        std::string(15, '-'), "-end of object-"}));
    cyclic.asRecord().erase("self"); // lets the record go

    traces.lines.clear();
    auto container = platform::make<platform::Sprite>();
    container->addChild(platform::make<platform::Sprite>());
    Utils::dumpChildren(*container);
    // The count comes first, then a line per child with its index.
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"Children: 1", "0->object [Sprite]"}));

    traces.lines.clear();
    // Prints every pair of the numbers 1 to 5 once, the smaller first: 5 * 4 / 2 = 10 lines.
    Utils::arrayCheck();
    EXPECT_EQ(traces.lines,
              (std::vector<std::string>{"1 2", "1 3", "1 4", "1 5", "2 3", "2 4", "2 5", "3 4", "3 5", "4 5"}));

    traces.lines.clear();
    // A class as second argument puts its qualified name and ":: " before the message; without it
    // the message stands alone.
    Utils::browserLog("ready", Value(*deep));
    Utils::browserLog("plain");
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"com.quorvane.rooms::Cellar:: ready", "plain"}));
}

TEST(UtilsFonts, EveryFontOfTheApplicationIsListed)
{
    enginetest::TempAssetDir app;
    // Works on a copy, so the fonts can be added without touching the shared fixture assets.
    std::filesystem::copy(RQ_FIXTURE_ASSETS, app.path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(app.path() / "fonts");
    for (const char* font : {"Vollkorn-Regular.ttf", "Vollkorn-Italic.ttf"})
        std::filesystem::copy_file(std::filesystem::path(RQ_FONTS_DIR) / font, app.path() / "fonts" / font);
    platform::Options options = platform::testing::fixtureOptions();
    // The platform gets its asset directory from these options, so this has to be set, and the
    // fonts be in place, before it is built.
    options.assetsDir = app.path().string();
    platform::Platform run(options, platform::Platform::Screen::Headless);

    enginetest::TraceCapture traces;
    Utils::dumpFonts();
    // Sorted so that the comparison doesn't depend on the order in which the fonts are listed.
    std::sort(traces.lines.begin(), traces.lines.end());
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"Vollkorn, Italic, embedded", "Vollkorn, Regular, embedded"}));
}
