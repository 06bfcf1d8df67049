/*
 * Drives SaveSystem through real files in the storage directory of a headless platform: sub-saves
 * hand over their state, save() writes it, and load() hands it back. The fixture offers two kinds
 * of sub-save, a class answering through static methods and objects answering through instance
 * methods, both backed by plain fields that a test sets before saving and reads after loading.
 * Load calls and load events go into one shared log, which shows their relative order. SaveSystem
 * is reached through static calls, and apart from the test of calls made too early, init comes
 * before any save or load.
 */
#include "engine/utils/SaveSystem.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/FunctionReference.h"
#include "engine/utils/events/SaveSystemEvent.h"
#include "platform/io/AmfReader.h"
#include "platform/io/AmfWriter.h"
#include "platform/io/Deflate.h"
#include "platform/io/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using com::quorvane::utils::FunctionReference;
using com::quorvane::utils::SaveSystem;
using com::quorvane::utils::events::SaveSystemEvent;
using platform::Value;

namespace {

// Wraps an object pointer so that it can stand in a sub-save list or a record.
Value of(platform::RefPtr<platform::Object> o) { return Value(std::move(o)); }

// A sub-save object: its record comes from `state`, and what it is given lands in `loaded`.
class Slot : public platform::Object {
public:
    // The class is chosen per object, so one C++ type can act as game::Slot or game::OtherSlot.
    // That class name becomes the member's key in the save.
    explicit Slot(const platform::Class& c) { setObjectClass(c); }
    Value state;
    Value loaded;
    // Needed because `loaded` alone can't prove that a load was skipped.
    int loads = 0;
};

class Recorder : public platform::Object {
public:
    // An entry is the kind, the sub-save loaded last, then the one to load next. The first event
    // of a load that starts with LevelRegistry reads "pre null [class LevelRegistry]".
    void onLoadEvent(SaveSystemEvent& e)
    {
        std::string kind = e.type() == SaveSystemEvent::PRE_LOAD ? "pre " : "post ";
        log.push_back(kind + e.lastLoaded().toText() + " " + e.nextToLoad().toText());
    }
    std::vector<std::string> log;
};

class SaveSystemTest : public ::testing::Test {
protected:
    // The lambdas capture the fixture, so the methods registered here may be called just while the
    // test object lives.
    SaveSystemTest()
    {
        // Reads levelState at the time of the call, so a test may change it after init and before
        // each save.
        levels.addStaticMethod("getSavedState", [this](std::span<const Value>) { return levelState; });
        levels.addStaticMethod("loadSavedState", [this](std::span<const Value> args) {
            levelLoaded = args[0];
            ++levelLoads;
            // Goes into the same log as the events, which lets a test see the load fall between
            // its pre and post entries.
            recorder->log.push_back("load levels");
            return Value();
        });
        slotClass.addMethod("getSavedState", [](platform::Object& self, std::span<const Value>) {
            // The cast is unchecked: an object that carries this class, or one derived from it,
            // must really be a Slot.
            return static_cast<Slot&>(self).state;
        });
        slotClass.addMethod("loadSavedState", [this](platform::Object& self, std::span<const Value> args) {
            auto& slot = static_cast<Slot&>(self);
            slot.loaded = args[0];
            ++slot.loads;
            recorder->log.push_back("load " + slot.toString());
            return Value();
        });
    }

    // Joined as a path, so a name with folders such as slots/second.dat works as well.
    [[nodiscard]] std::filesystem::path file(const std::string& name = "save.dat") const
    {
        return run.storage.path() / name;
    }
    // Takes effect after an init and lasts until the next one. Both event types reach the same
    // method, which tells them apart by type.
    void listen()
    {
        SaveSystem::addEventListener(SaveSystemEvent::PRE_LOAD, &recorder.get(), &Recorder::onLoadEvent);
        SaveSystem::addEventListener(SaveSystemEvent::POST_LOAD, &recorder.get(), &Recorder::onLoadEvent);
    }
    // A failed ASSERT in a helper returns from the helper, not from the test that called it.
    void writeRaw(const platform::Bytes& bytes) const { ASSERT_TRUE(platform::writeFileAtomic(file(), bytes).ok()); }

    // Declared first, so it is built before the other members and destroyed after them.
    enginetest::HeadlessPlatform run;
    enginetest::TraceCapture traces;
    platform::Class levels{"game.levels::LevelRegistry", &platform::objectClassInfo()};
    platform::Class slotClass{"game::Slot", &platform::objectClassInfo()};
    platform::Ref<Recorder> recorder = platform::make<Recorder>();
    Value levelState;
    Value levelLoaded;
    int levelLoads = 0;
};

// Mixes an integer, a fraction, a boolean, null, an array, nested records and a non-ASCII word.
// Tests compare loaded data with a fresh call, so it has to build an equal record every time.
platform::Record sampleLevels()
{
    platform::Record deep;
    deep["word"] = "Ärger";
    platform::Record flags;
    flags["solved"] = platform::Array{1, 2, 3};
    flags["deep"] = deep;
    platform::Record r;
    r["level"] = 3;
    r["coins"] = 12.5;
    r["sound"] = true;
    r["missing"] = nullptr;
    r["flags"] = flags;
    return r;
}

} // namespace

TEST_F(SaveSystemTest, EverySubSaveGetsBackTheRecordItProduced)
{
    auto slot = platform::make<Slot>(slotClass);
    SaveSystem::init("save.dat", {Value(levels), of(slot)});
    // Set after init on purpose: save() asks the sub-saves for their state when it runs.
    levelState = Value(sampleLevels());
    platform::Record slotRecord;
    slotRecord["hints"] = 2;
    slot->state = Value(slotRecord);
    SaveSystem::save();
    EXPECT_TRUE(std::filesystem::is_regular_file(file()));

    EXPECT_TRUE(SaveSystem::load());
    EXPECT_EQ(levelLoaded, Value(sampleLevels()));
    EXPECT_EQ(slot->loaded, Value(slotRecord));
    // A successful round trip traces nothing; trace lines are for warnings.
    EXPECT_TRUE(traces.lines.empty());
}

TEST_F(SaveSystemTest, TheFileIsOneDeflatedRecordWithAMemberPerQualifiedClassName)
{
    auto slot = platform::make<Slot>(slotClass);
    SaveSystem::init("save.dat", {Value(levels), of(slot)});
    platform::Record withCallback;
    withCallback["onOpen"] = of(FunctionReference::createFunctionReference("Hall.open", [](auto) { return Value(); }));
    levelState = Value(withCallback);
    // A sub-save's state need not be a record: here a bare number is stored under game::Slot.
    slot->state = 7;
    SaveSystem::save();

    // Takes the layers off by hand, raw inflate and then AMF decoding, so the file format itself
    // is pinned and not just the fact that load() understands what save() wrote.
    platform::FileContents raw = platform::readFile(file());
    ASSERT_TRUE(raw.bytes);
    Value content = platform::AmfReader::decode(platform::inflateRaw(*raw.bytes));
    ASSERT_TRUE(content.isRecord());
    const platform::Record& members = content.asRecord();
    EXPECT_EQ(members.className, "") << "an anonymous object";
    ASSERT_EQ(members.fields.size(), 2u);
    EXPECT_EQ(*members.find("game::Slot"), Value(7));
    const Value* level = members.find("game.levels::LevelRegistry");
    // Stops the test before the next line would dereference a null pointer.
    ASSERT_TRUE(level && level->isRecord());
    const auto* reference = level->asRecord().find("onOpen")->as<FunctionReference>();
    ASSERT_NE(reference, nullptr) << "stored references travel under their alias";
    EXPECT_EQ(reference->func(), "Hall.open");
}

// Covers three ways of having no save: nothing written yet, a file deleted again, and a file of
// zero length. In each, load() returns false without an event, a sub-save call or a trace.
TEST_F(SaveSystemTest, NothingOnDiskLoadsNothing)
{
    SaveSystem::init("save.dat", {Value(levels)});
    listen();
    EXPECT_FALSE(SaveSystem::load());
    EXPECT_TRUE(SaveSystem::getSave().isNull());

    levelState = 1;
    SaveSystem::save();
    SaveSystem::clearDisk();
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_FALSE(SaveSystem::load());
    SaveSystem::clearDisk(); // nothing to delete

    // The file exists here but has no bytes. That counts as no save, whereas unreadable content
    // counts as damage and is traced.
    writeRaw({});
    EXPECT_FALSE(SaveSystem::load()) << "an empty file";
    EXPECT_EQ(levelLoads, 0);
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_TRUE(traces.lines.empty());
}

TEST_F(SaveSystemTest, ADamagedFileIsTracedAndLeftInPlace)
{
    const std::string uncompress = "Warning: Save file is damaged, can't uncompress, skipping load";
    const std::string read = "Warning: Save file is damaged, can't read, skipping load";
    const platform::Bytes text{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    // Damage shows at one of two stages. Bytes that don't inflate give the first warning. Content
    // that inflates but doesn't decode to a record gives the second, so even a well-formed 42 is
    // refused, having no members to hand out.
    struct Case {
        const char* what;
        platform::Bytes bytes;
        std::string warning;
    } cases[] = {
        {"random bytes", {0xFF, 0x13, 0x37, 0x00, 0xAB, 0xCD}, uncompress},
        {"deflated text", platform::deflateRaw(text), read},
        {"a number at the top", platform::deflateRaw(platform::AmfWriter::encode(Value(42))), read},
        {"null at the top", platform::deflateRaw(platform::AmfWriter::encode(Value(nullptr))), read},
        {"an array at the top", platform::deflateRaw(platform::AmfWriter::encode(Value(platform::Array{1}))), read},
    };
    SaveSystem::init("save.dat", {Value(levels)});
    listen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The check below expects exactly one line, so the warning of the previous case has to go
        // first.
        traces.lines.clear();
        writeRaw(c.bytes);
        EXPECT_FALSE(SaveSystem::load());
        EXPECT_EQ(traces.lines, std::vector<std::string>{c.warning});
        // Asked after the traces are compared, so the line counted above comes from load() alone.
        EXPECT_TRUE(SaveSystem::getSave().isNull());
        EXPECT_EQ(platform::readFile(file()).bytes, c.bytes);
    }
    EXPECT_EQ(levelLoads, 0);
    EXPECT_TRUE(recorder->log.empty());
}

// The empty first argument keeps the file name given to init; the list after it replaces init's
// sub-saves.
TEST_F(SaveSystemTest, SubSavesGivenToACallReplaceTheDefaultsForThatCallOnly)
{
    auto slot = platform::make<Slot>(slotClass);
    SaveSystem::init("save.dat", {Value(levels), of(slot)});
    levelState = 1;
    slot->state = 2;

    SaveSystem::save({}, {of(slot)});
    Value only = SaveSystem::getSave();
    ASSERT_EQ(only.asRecord().fields.size(), 1u);
    EXPECT_EQ(*only.asRecord().find("game::Slot"), Value(2));

    // With no list the defaults are back, and the file again holds both members.
    SaveSystem::save();
    EXPECT_EQ(SaveSystem::getSave().asRecord().fields.size(), 2u);
    // The file has a member for the slot too, but loading is limited to the list, so the slot
    // isn't called.
    EXPECT_TRUE(SaveSystem::load({}, {Value(levels)}));
    EXPECT_EQ(levelLoaded, Value(1));
    EXPECT_EQ(slot->loads, 0);
}

TEST_F(SaveSystemTest, FileNamesDefaultToTheOneGivenToInitAndMayHoldFolders)
{
    SaveSystem::init("save.dat", {Value(levels)});
    levelState = 1;
    SaveSystem::save("");
    EXPECT_TRUE(std::filesystem::exists(file()));

    // A different value for the second file, so the loads below show which file was read.
    levelState = 2;
    SaveSystem::save("slots/second.dat");
    EXPECT_TRUE(std::filesystem::exists(file("slots/second.dat")));
    EXPECT_EQ(SaveSystem::filePath("slots/second.dat"), file("slots/second.dat"));

    EXPECT_TRUE(SaveSystem::load());
    EXPECT_EQ(levelLoaded, Value(1));
    EXPECT_TRUE(SaveSystem::load("slots/second.dat"));
    EXPECT_EQ(levelLoaded, Value(2));
    SaveSystem::clearDisk("slots/second.dat");
    EXPECT_FALSE(std::filesystem::exists(file("slots/second.dat")));
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(SaveSystemTest, ALoadAnnouncesEachTurnAroundIt)
{
    auto a = platform::make<Slot>(slotClass);
    // Derives from slotClass and so answers the same two methods, but it is saved under its own
    // qualified name.
    platform::Class otherSlot("game::OtherSlot", &slotClass);
    auto b = platform::make<Slot>(otherSlot);
    SaveSystem::init("save.dat", {Value(levels), of(a), of(b)});
    levelState = 1;
    a->state = 2;
    SaveSystem::save({}, {Value(levels), of(a)}); // b has no member in the file
    // A marker: finding null afterwards proves that load() did call b, and didn't merely skip it.
    b->loaded = 99;

    listen();
    EXPECT_TRUE(SaveSystem::load());
    // Sub-saves load in the order given to init, each between its own pre and post event. Every
    // event names the pair on either side of that moment, so the post of one and the pre of the
    // next carry the same pair, with null before the first and after the last. Three sub-saves
    // make nine entries.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{
                                 "pre null [class LevelRegistry]",
                                 "load levels",
                                 "post [class LevelRegistry] object [Slot]",
                                 "pre [class LevelRegistry] object [Slot]",
                                 "load object [Slot]",
                                 "post object [Slot] object [OtherSlot]",
                                 "pre object [Slot] object [OtherSlot]",
                                 "load object [OtherSlot]",
                                 "post object [OtherSlot] null",
                             }));
    EXPECT_TRUE(b->loaded.isNull()) << "a sub-save missing from the file is given null";
}

TEST_F(SaveSystemTest, ARefusedWriteKeepsThePreviousFile)
{
    // The stages at which an atomic write can be made to fail; each gets a round of its own.
    const platform::WriteStep steps[] = {platform::WriteStep::Open, platform::WriteStep::Write,
                                         platform::WriteStep::Flush, platform::WriteStep::Sync,
                                         platform::WriteStep::Rename};
    SaveSystem::init("save.dat", {Value(levels)});
    levelState = Value(sampleLevels());
    SaveSystem::save();
    // The reference for all rounds: no failed save may change these bytes.
    platform::FileContents before = platform::readFile(file());
    for (auto step : steps) {
        SCOPED_TRACE(int(step));
        traces.lines.clear();
        // Unlike the saved record, so a write that got through would make the load at the end of
        // the round return 0.
        levelState = 0;
        // Set right before save(), so that its write is the one that fails.
        platform::failNextAtomicWriteAt(step);
        EXPECT_NO_THROW(SaveSystem::save());
        ASSERT_EQ(traces.lines.size(), 1u);
        EXPECT_TRUE(traces.lines[0].starts_with("Warning: Save file can't be written")) << traces.lines[0];
        EXPECT_EQ(platform::readFile(file()).bytes, before.bytes);
        EXPECT_TRUE(SaveSystem::load());
        EXPECT_EQ(levelLoaded, Value(sampleLevels()));
    }
    // Lists the whole storage directory after all the failures; a temporary file from any of them
    // would show up here.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(run.storage.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"save.dat"}) << "no temporary is left behind";
}

TEST_F(SaveSystemTest, OnlyListenersMayComeBeforeInit)
{
    // Holds only while no init from an earlier test is still in force.
    EXPECT_EQ(SaveSystem::dispatcher(), nullptr);
    listen(); // dropped
    EXPECT_THROW(SaveSystem::save(), std::logic_error);
    EXPECT_THROW((void)SaveSystem::load(), std::logic_error);
    EXPECT_THROW((void)SaveSystem::getSave(), std::logic_error);
    EXPECT_THROW(SaveSystem::clearDisk(), std::logic_error);

    // The early listeners were not kept for later: after this init the log shows the load itself
    // but no events around it.
    SaveSystem::init("save.dat", {Value(levels)});
    levelState = 1;
    SaveSystem::save();
    EXPECT_TRUE(SaveSystem::load());
    EXPECT_EQ(recorder->log, std::vector<std::string>{"load levels"});
}

TEST_F(SaveSystemTest, ANewInitDropsTheListenersOfTheOldOne)
{
    SaveSystem::init("save.dat", {Value(levels)});
    listen();
    // Same arguments as before, yet the listeners are gone, so the log below has no pre or post
    // entry.
    SaveSystem::init("save.dat", {Value(levels)});
    levelState = 1;
    SaveSystem::save();
    EXPECT_TRUE(SaveSystem::load());
    EXPECT_EQ(recorder->log, std::vector<std::string>{"load levels"});

    listen();
    // Names the same type, object and method as listen() did. The PRE_LOAD listener stays, as the
    // remaining "pre" entry shows.
    SaveSystem::removeEventListener(SaveSystemEvent::POST_LOAD, &recorder.get(), &Recorder::onLoadEvent);
    recorder->log.clear();
    EXPECT_TRUE(SaveSystem::load());
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"pre null [class LevelRegistry]", "load levels"}));
}

TEST_F(SaveSystemTest, EventsCopyAndDescribeEveryField)
{
    // The last two arguments are bubbles and cancelable. They differ, so swapping them while
    // copying would show in the text below.
    SaveSystemEvent event(SaveSystemEvent::POST_LOAD, Value(levels), Value(nullptr), true, false);
    auto copy = event.clone();
    // clone() hands back a base type, and the cast shows that the copy is still a SaveSystemEvent.
    auto* typed = dynamic_cast<SaveSystemEvent*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->type(), SaveSystemEvent::POST_LOAD);
    EXPECT_EQ(typed->lastLoaded(), Value(levels));
    EXPECT_TRUE(typed->nextToLoad().isNull());
    EXPECT_TRUE(typed->bubbles());
    EXPECT_EQ(copy->toString(), "[SaveSystemEvent type=\"com.quorvane.utils.events.SaveSystemEvent.POST_LOAD\" "
                                "lastLoaded=[class LevelRegistry] nextToLoad=null bubbles=true cancelable=false "
                                "eventPhase=0]");
}

TEST_F(SaveSystemTest, StorageThatRefusesTheFileIsTracedAndNeverThrows)
{
    SaveSystem::init("save.dat", {Value(levels)});
    // A directory at the save's path blocks writing and reading. The folder inside matters as
    // well: an empty directory could be deleted by a plain remove.
    std::filesystem::create_directories(file() / "in-the-way");
    levelState = 1;
    EXPECT_NO_THROW(SaveSystem::save());
    // The inner check tests the result, the outer one that nothing is thrown.
    EXPECT_NO_THROW(EXPECT_FALSE(SaveSystem::load()));
    EXPECT_NO_THROW(SaveSystem::clearDisk());
    // One line from save() and one from load(); clearDisk() fails silently. A file that can't be
    // read is traced, unlike one that isn't there.
    ASSERT_EQ(traces.lines.size(), 2u);
    EXPECT_TRUE(traces.lines[0].starts_with("Warning: Save file can't be written")) << traces.lines[0];
    EXPECT_TRUE(traces.lines[1].starts_with("Warning: Save file can't be read")) << traces.lines[1];
    EXPECT_EQ(levelLoads, 0);
    EXPECT_TRUE(std::filesystem::is_directory(file() / "in-the-way"));
}
