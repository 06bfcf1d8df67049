/*
 * Checks that functions can be saved as text keys and found again. createFunctionReference files a
 * function under a key: either a text with the function itself, or an object or class from which
 * the named function is fetched. reconstructFunctionReference turns such a reference, possibly one
 * decoded from saved bytes, back into a callable. Callback wraps a function, a method name or a
 * reference, and storing it yields a reference that can be encoded. A key resolves only if it was
 * registered in the same run, so tests register before they resolve.
 */
#include "engine/utils/FunctionReference.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/Callback.h"
#include "platform/io/AmfReader.h"
#include "platform/io/AmfWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>

using com::quorvane::utils::Callback;
using com::quorvane::utils::FunctionReference;
using platform::Value;

namespace {

// An owner of public methods, as a screen is.
class Owner : public platform::Object {
public:
    Owner() { setObjectClass(ownerClass()); }
    static const platform::Class& ownerClass()
    {
        // Built once on first use and kept for the rest of the program, since the constructor of
        // every Owner asks for it.
        static platform::Class c = [] {
            platform::Class made("game.rooms::Hall", &platform::objectClassInfo());
            made.addMethod("openDoor", [](platform::Object& self, std::span<const Value> args) {
                auto& owner = static_cast<Owner&>(self);
                // Without arguments the count rises by 1, otherwise by the first argument cut to
                // an integer. The result thus shows both which object ran and what it was passed.
                owner.opened += args.empty() ? 1 : int(args[0].asNumber());
                return Value(owner.opened);
            });
            return made;
        }();
        return c;
    }
    int opened = 0;
};

platform::Class& actorClass()
{
    static platform::Class c = [] {
        platform::Class made("com.quorvane.display::Actor", &platform::objectClassInfo());
        // A static method receives no object, so a class key is enough to reach it.
        made.addStaticMethod("PAUSE_FUNC", [](std::span<const Value>) { return Value("paused"); });
        return made;
    }();
    return c;
}

Value of(platform::RefPtr<platform::Object> o) { return Value(std::move(o)); }

FunctionReference::Function returning(int n)
{
    return [n](std::span<const Value>) { return Value(n); };
}

// A reference as a saved state from an earlier run gives it back.
Value decodedReference(const std::string& key)
{
    // The alias comes first because the encoded object names its class by it. The reference is
    // made straight from the key and is not filed, so whether it resolves depends on what the test
    // itself has registered.
    FunctionReference::registerAlias();
    return platform::AmfReader::decode(
        platform::AmfWriter::encode(Value(platform::RefPtr<platform::Object>(platform::make<FunctionReference>(key)))));
}

class FunctionReferenceTest : public ::testing::Test {
protected:
    enginetest::HeadlessPlatform run;
    enginetest::TraceCapture traces;
};

} // namespace

TEST_F(FunctionReferenceTest, KeysJoinTheTextFormsOfTheirParts)
{
    platform::Class simple("Thing", &platform::objectClassInfo());
    auto owner = platform::make<Owner>();
    // Parts are joined with a bar. A class shows its name without the package, so game.rooms::Hall
    // becomes [class Hall]; an object puts the word object before the bracketed name; null and
    // undefined both read as null.
    struct Case {
        std::vector<Value> parts;
        std::string key;
    } cases[] = {
        {{"a", "b", 3}, "a|b|3"},
        {{}, ""},
        {{Value(Owner::ownerClass()), "x"}, "[class Hall]|x"},
        {{Value(simple)}, "[class Thing]"},
        {{Value(nullptr), Value()}, "null|null"},
        {{true, 2.5, of(owner)}, "true|2.5|object [Hall]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FunctionReference::createKey(c.parts), c.key);
    EXPECT_TRUE(traces.lines.empty()) << "no registry yet, so no collision can be reported";
}

TEST_F(FunctionReferenceTest, TextKeysAreReplacedSilentlyAndObjectKeysWarnOnCollision)
{
    // Both calls use the text key k, so the later function takes the place of the earlier one and
    // the lookup gives 2, not 1.
    FunctionReference::createFunctionReference("k", returning(1));
    auto second = FunctionReference::createFunctionReference("k", returning(2));
    EXPECT_EQ(second->func(), "k");
    EXPECT_EQ(FunctionReference::reconstructFunctionReference(of(second))({}), Value(2));
    EXPECT_TRUE(traces.lines.empty());

    auto owner = platform::make<Owner>();
    Value key = of(owner);
    auto first = FunctionReference::createFunctionReference(key, "openDoor");
    EXPECT_EQ(first->func(), "object [Hall]|openDoor");
    EXPECT_TRUE(traces.lines.empty());
    // The same object and method give the same key again, and with an object key this is reported.
    // The text carries only the class name, so two different Hall objects would share a key as
    // well.
    FunctionReference::createFunctionReference(key, "openDoor");
    EXPECT_EQ(traces.lines, std::vector<std::string>{"Warning: collision object [Hall]|openDoor"});

    Value stored = of(first);
    // opened starts at 0 and the argument 3 is added to it.
    FunctionReference::reconstructFunctionReference(stored)(std::vector<Value>{Value(3)});
    EXPECT_EQ(owner->opened, 3) << "the method runs on its own object";
}

TEST_F(FunctionReferenceTest, AClassKeyFindsTheClassFunction)
{
    auto ref = FunctionReference::createFunctionReference(Value(actorClass()), "PAUSE_FUNC");
    EXPECT_EQ(ref->func(), "[class Actor]|PAUSE_FUNC");
    // Only the text key goes through the encoding, and it is enough to find the static method
    // registered above.
    EXPECT_EQ(FunctionReference::reconstructFunctionReference(decodedReference(ref->func()))({}), Value("paused"));
}

TEST_F(FunctionReferenceTest, MisuseIsRefusedWithItsMessage)
{
    auto owner = platform::make<Owner>();
    Value object = of(owner);
    // Returns the text of the error, or a plain marker when the call passes, so a refusal that
    // does not happen shows up as a difference in text.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { (void)FunctionReference::createFunctionReference("k", "openDoor"); }),
              "func parameter cannot be a String when the key is a String ('k'), the function must be passed as "
              "reference because it cannot be retrieved automatically inside this function.");
    EXPECT_EQ(message([&] { (void)FunctionReference::createFunctionReference(object, returning(1)); }),
              "Should not pass function as reference when key is not String ('object [Hall]'), because the function "
              "is alraedy being retrieved automatically inside this function.");
    EXPECT_EQ(message([&] { (void)FunctionReference::createFunctionReference(object, "closeDoor"); }),
              "Function 'object [Hall].closeDoor is not public (or does not exist).");
    // An empty function counts as none at all, hence the same refusal as for a name under a text
    // key.
    EXPECT_EQ(message([&] { (void)FunctionReference::createFunctionReference("k", FunctionReference::Function()); }),
              "func parameter cannot be a String when the key is a String ('k'), the function must be passed as "
              "reference because it cannot be retrieved automatically inside this function.");
}

TEST_F(FunctionReferenceTest, ResolvingGivesNothingForEmptyValuesAndFailsForUnknownKeys)
{
    // Nothing saved means nothing to call: undefined, null and empty text give an empty function
    // instead of an error.
    EXPECT_FALSE(FunctionReference::reconstructFunctionReference(Value()));
    EXPECT_FALSE(FunctionReference::reconstructFunctionReference(Value(nullptr)));
    EXPECT_FALSE(FunctionReference::reconstructFunctionReference(Value("")));
    const std::string notFound =
        "FunctionReference 'Room.gone' not found, forgot to register in the screen's constructor?";
    try {
        (void)FunctionReference::reconstructFunctionReference(decodedReference("Room.gone"));
        ADD_FAILURE() << "no registry yet";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(e.what(), notFound);
    }
    // The first attempt ran before any registration. After this call a registry exists, so the
    // second attempt fails on the missing key itself and must still give the same message.
    FunctionReference::createFunctionReference("Room.here", returning(1));
    try {
        (void)FunctionReference::reconstructFunctionReference(decodedReference("Room.gone"));
        ADD_FAILURE() << "never registered in this run";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(e.what(), notFound);
    }
}

TEST_F(FunctionReferenceTest, TheEncodingHoldsTheAliasAndTheKeyAsAUtfString)
{
    const std::string key = "Ärger|日本"; // 13 bytes of UTF-8
    auto ref = FunctionReference::createFunctionReference(key, returning(7));
    platform::Bytes bytes = platform::AmfWriter::encode(Value(platform::RefPtr<platform::Object>(ref)));

    const std::string alias = "com.quorvane.utils::FunctionReference";
    // Three leading bytes, 37 for the alias, two for the length and 13 for the key make 55. The
    // length counts bytes, not characters: Ä takes 2, "rger|" takes 5 and the two Japanese
    // characters take 3 each.
    ASSERT_EQ(bytes.size(), 3 + alias.size() + 2 + 13);
    EXPECT_EQ(bytes[0], 0x0A);                    // object
    EXPECT_EQ(bytes[1], 0x07);                    // inline, externalisable traits
    // For the 37 characters of the alias this is 37 * 2 + 1 = 75.
    EXPECT_EQ(bytes[2], (alias.size() << 1) | 1); // inline class name
    EXPECT_EQ(std::string(bytes.begin() + 3, bytes.begin() + 3 + long(alias.size())), alias);
    // The high byte of the length comes first, so it is 0 for a key under 256 bytes.
    EXPECT_EQ(bytes[3 + alias.size()], 0);
    EXPECT_EQ(bytes[4 + alias.size()], 13);
    EXPECT_EQ(std::string(bytes.end() - 13, bytes.end()), key);

    Value back = platform::AmfReader::decode(bytes);
    ASSERT_NE(back.as<FunctionReference>(), nullptr);
    EXPECT_EQ(back.as<FunctionReference>()->func(), key);
    EXPECT_EQ(FunctionReference::reconstructFunctionReference(back)({}), Value(7));
}

TEST_F(FunctionReferenceTest, CallbacksCallEachOfTheirThreeForms)
{
    auto owner = platform::make<Owner>();
    Value screen = of(owner);
    std::vector<Value> two{Value(2)};

    Callback function(returning(5));
    EXPECT_EQ(function.call(), Value(5));
    Callback name("openDoor");
    // The name is looked up on the screen given as second argument, and opened goes from 0 to 2.
    EXPECT_EQ(name.call(two, screen), Value(2));
    Callback reference(FunctionReference::createFunctionReference("cb", returning(9)));
    EXPECT_EQ(reference.call(), Value(9));
    EXPECT_TRUE(Callback().call().isUndefined());
    int calls = 0;
    auto takesCallback = [](const Callback& c) { return c.call(); };
    // The lambda turns into a Callback on its own at the call. It returns nothing, which call
    // reports as undefined, and the counter shows that it ran all the same.
    EXPECT_TRUE(takesCallback([&](std::span<const Value>) { ++calls; }).isUndefined())
        << "a callable returning nothing";
    EXPECT_EQ(takesCallback([](std::span<const Value>) { return Value(8); }), Value(8));
    EXPECT_EQ(calls, 1);
    EXPECT_THROW((void)name.call(two), std::logic_error) << "a name needs its screen";
}

TEST_F(FunctionReferenceTest, CallbacksAreStoredSoThatTheyCanBeSaved)
{
    auto owner = platform::make<Owner>();
    Value screen = of(owner);

    auto fromFunction = Callback(returning(4)).store("GameScreen.addEnterFunc|x");
    ASSERT_TRUE(fromFunction);
    EXPECT_EQ(fromFunction->func(), "GameScreen.addEnterFunc|x");
    // For a name the key is built from the screen and the method, so the text passed here has no
    // effect.
    auto fromName = Callback("openDoor").store("unused", screen);
    ASSERT_TRUE(fromName);
    EXPECT_EQ(fromName->func(), "object [Hall]|openDoor");
    EXPECT_FALSE(Callback().store("k"));

    Callback kept{platform::Ref<FunctionReference>(*fromFunction)};
    EXPECT_EQ(kept.store("other").get(), fromFunction.get()) << "a reference is stored as it is";
    // A bare function has no key to write, so it must be stored before it can be saved.
    EXPECT_THROW((void)Callback(returning(1)).toValue(), std::logic_error);

    // Through a saved record and back.
    Value saved = platform::AmfReader::decode(platform::AmfWriter::encode(kept.toValue()));
    // The decoded reference resolves through the key under which the function was first stored,
    // giving 4.
    EXPECT_EQ(Callback::fromValue(saved).call(), Value(4));
    // Text is read back as a method name and null as no callback. A number fits none of the forms
    // and is refused.
    EXPECT_EQ(Callback::fromValue(Value("openDoor")).methodName(), "openDoor");
    EXPECT_TRUE(Callback::fromValue(Value(nullptr)).empty());
    EXPECT_THROW((void)Callback::fromValue(Value(3)), std::logic_error);
}
