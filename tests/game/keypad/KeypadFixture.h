/*
 * Gives tests a 1280 by 960 game in which they can enter a level's room, open its keypad, press
 * keys and read what came of it. The drawing helpers register factories by name in the
 * process-wide class registry, and rooms and keypads get their art from there, so drawArt has to
 * run before a room is entered. RoomsFixture does this in its constructor, collects wins through
 * RegistrySeam and takes the room and keypad classes out again at the end. A test usually calls
 * enter, then openKeypad, then type or tap.
 */
#pragma once
// The level rooms and their keypads on a headless stage: the art they name drawn in code under
// the same names, a quest engine with its view and popup layer, the GPU layer and the pixel
// canvas started, and every sound of the keypad queued but not loaded, so that each one played
// leaves a trace line that the tests count.

#include "game/GameOnStage.h"
#include "game/keypad/Keypad.h"
#include "game/registry/ENUM.h"
#include "game/registry/LevelTable.h"
#include "game/rooms/InteractiveScreenGpu.h"
#include "game/rooms/LevelRooms.h"
#include "game/rooms/RegistrySeam.h"

#include "engine/EngineClasses.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/View.h"
#include "engine/ext/Settings.h"
#include "engine/particles/Pixelator.h"
#include "engine/support/ActorGraphics.h"
#include "engine/support/TempAssetDir.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/SaveSystem.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/display/Timeline.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gametest {

using Maker = std::function<platform::Ref<platform::DisplayObject>()>;

// The box is drawn from its own origin and then moved, so x and y are its top left corner in the
// parent. Only the width and height of the rectangle go into the drawing.
inline platform::Ref<platform::Sprite> boxAt(const std::string& name, platform::Rectangle r, uint32_t color = 0x336699)
{
    auto s = platform::make<platform::Sprite>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, r.width, r.height);
    s->setName(name);
    s->setX(r.x);
    s->setY(r.y);
    return s;
}

// Created under the name by which a room or keypad looks it up.
inline platform::Ref<platform::TextField> fieldAt(const std::string& name, platform::Rectangle r)
{
    auto t = platform::make<platform::TextField>();
    t->setName(name);
    t->setX(r.x);
    t->setY(r.y);
    t->setWidth(r.width);
    t->setHeight(r.height);
    return t;
}

/// Registers a graphics class under its bare name, as the baked art is.
inline const platform::Class& graphic(const std::string& name, Maker make)
{
    // The maker runs anew for each instance, so two objects of one class never share children. The
    // returned reference is the registered class, which callers may pass on as a graphic.
    return platform::ClassRegistry::global().add(name, &platform::Sprite::staticClass(),
                                                 [make](const platform::Class& self, const platform::Value*) {
                                                     platform::RefPtr<platform::Object> made(make());
                                                     // What the maker returns is a plain Sprite; this
                                                     // makes it report the registered class instead.
                                                     // Lookups by class, such as getItem in openKeypad,
                                                     // depend on it.
                                                     made->setObjectClass(self);
                                                     return made;
                                                 });
}

// Registers "Pu6btn_GD" for 6 buttons, and so on. Keys and captions are numbered from 0 without
// gaps, which key() relies on when it walks them.
inline void keypadGraphic(std::size_t buttons)
{
    graphic("Pu" + std::to_string(buttons) + "btn_GD", [buttons] {
        auto s = platform::make<platform::Sprite>();
        s->addChild(*boxAt("backing", {0, 0, 1280, 960}, 0x202030));
        s->addChild(*fieldAt("txt", {340, 250, 600, 60}));
        s->addChild(*fieldAt("lettersnumtxt", {340, 330, 600, 40}));
        for (std::size_t i = 0; i < buttons; ++i) {
            // Keys are 90 wide and 110 apart. With ten of them the last runs from 1050 to 1140,
            // still left of the close button at 1180.
            const platform::Rectangle at{60 + double(i) * 110, 500, 90, 90};
            s->addChild(*boxAt("btn" + std::to_string(i), at));
            s->addChild(*fieldAt("letter" + std::to_string(i), at));
        }
        s->addChild(*boxAt("closebtn", {1180, 20, 80, 80}, 0xB03030));
        return platform::Ref<platform::DisplayObject>(*s);
    });
}

/// A clip of `frames` frames, each a box at `at`; `anim` adds an inner clip "anim" of 20 frames to
/// that frame, and `door` makes the first child a door: a backing and a leaf.
inline void clipGraphic(const std::string& name, int frames, platform::Rectangle at, int anim = 0, bool door = false)
{
    // One timeline serves all clips of this class, held alive by the factory that captures it. The
    // children are not shared, since each create function builds a new one.
    auto timeline = std::make_shared<platform::Timeline>();
    auto inner = enginetest::emptyFrames(20);
    for (int f = 1; f <= frames; ++f) {
        platform::TimelineFrame frame;
        platform::TimelineChild face;
        face.id = 1;
        face.create = [at, door, f] {
            auto s = platform::make<platform::Sprite>();
            // The backing goes in first, so the leaf is the second child, as in doorGraphic.
            if (door)
                s->addChild(*gametest::boxAt("backing", {0, 0, 10, 10}, 0x101010));
            // The tint changes with the frame, 0x407080 for frame 1 and 0x509090 for frame 2, so a
            // picture tells which frame is showing.
            s->addChild(*gametest::boxAt("face", at, 0x305070 + 0x102010 * uint32_t(f)));
            return platform::Ref<platform::DisplayObject>(*s);
        };
        frame.children.push_back(std::move(face));
        // Frames count from 1, so the default of 0 matches none and leaves the clip without an
        // "anim".
        if (f == anim) {
            platform::TimelineChild clip;
            clip.id = 2;
            clip.name = "anim";
            clip.create = [inner] {
                return platform::Ref<platform::DisplayObject>(platform::make<platform::MovieClip>(inner));
            };
            frame.children.push_back(std::move(clip));
        }
        timeline->frames.push_back(std::move(frame));
    }
    platform::ClassRegistry::global().add(
        name, &platform::MovieClip::staticClass(), [timeline](const platform::Class& self, const platform::Value*) {
            platform::RefPtr<platform::Object> made(platform::make<platform::MovieClip>(timeline));
            made->setObjectClass(self);
            return made;
        });
}

/// A door of two frames: frame 1's first child holds a backing and one leaf, or two.
inline void doorGraphic(const std::string& name, bool twoLeaves)
{
    // Both frames get the same content; only the number of leaves differs between doors. The order
    // of the children matters: the backing is at index 0 and the leaves follow, "left" before
    // "right".
    auto timeline = std::make_shared<platform::Timeline>();
    for (int f = 1; f <= 2; ++f) {
        platform::TimelineFrame frame;
        platform::TimelineChild child;
        child.id = 1;
        child.name = "door";
        child.create = [twoLeaves] {
            auto c = platform::make<platform::Sprite>();
            c->addChild(*boxAt("backing", {0, 0, 10, 10}, 0x101010));
            if (twoLeaves) {
                c->addChild(*boxAt("left", {500, 200, 100.2, 386.75}, 0xC04040));
                c->addChild(*boxAt("right", {0, 0, 100.2, 386.75}, 0x40C040));
            } else {
                c->addChild(*boxAt("leaf", {500, 200, 235.95, 368.7}, 0xC04040));
            }
            return platform::Ref<platform::DisplayObject>(*c);
        };
        frame.children.push_back(std::move(child));
        timeline->frames.push_back(std::move(frame));
    }
    platform::ClassRegistry::global().add(
        name, &platform::MovieClip::staticClass(), [timeline](const platform::Class& self, const platform::Value*) {
            platform::RefPtr<platform::Object> made(platform::make<platform::MovieClip>(timeline));
            made->setObjectClass(self);
            return made;
        });
}

/// The shop that the assist panel opens; a plain panel is enough to see it open.
class Purchasescreen : public com::quorvane::ext::Settings {
    PLATFORM_CLASS()
public:
    // The shop's graphic is registered while the base class is being built, because Settings takes
    // it as its argument. "Shop_GD" is therefore unknown until the first shop is made, and each
    // further shop registers it again.
    Purchasescreen()
        : Settings(&graphic("Shop_GD", [] {
              auto s = platform::make<platform::Sprite>();
              s->addChild(*boxAt("closebtn", {1180, 20, 80, 80}));
              return platform::Ref<platform::DisplayObject>(*s);
          }))
    {}
};
inline const platform::Class& Purchasescreen::staticClass()
{
    // A single static object, so the class has one address for the whole run; classes are passed
    // around and looked up by that address.
    static const platform::Class c("test::Purchasescreen", &Settings::staticClass(),
                                   platform::factoryFor<Purchasescreen>());
    return c;
}

// Must run before a room or keypad is built. Keypads are covered for 6 to 10 buttons, so a level
// with another number of keys needs this range widened.
inline void drawArt()
{
    for (std::size_t n = 6; n <= 10; ++n)
        keypadGraphic(n);
    graphic("Blank_GD", [] { return platform::Ref<platform::DisplayObject>(*boxAt("", {0, 0, 30, 4})); });
    graphic("AssistPanel_GD", [] {
        auto s = platform::make<platform::Sprite>();
        // The buttons are 140 wide and start at 900 and 1060, which leaves 20 between them, and at
        // 820 they lie well below the keys. Each has its own "txt" inside, so the caption has to
        // be looked up within its button.
        for (auto [name, x] : {std::pair{"eliminatebtn", 900.0}, std::pair{"revealbtn", 1060.0}}) {
            auto b = boxAt(name, {x, 820, 140, 90}, 0x806020);
            b->addChild(*fieldAt("txt", {10, 10, 100, 40}));
            s->addChild(*b);
        }
        return platform::Ref<platform::DisplayObject>(*s);
    });
    for (const char* hotspot : {"Keypadhit_GD", "Keypadleft_GD"})
        graphic(hotspot, [] { return platform::Ref<platform::DisplayObject>(*boxAt("", {40, 40, 120, 120})); });
    // Taken from the level table, so a new row gets its backdrop without a change here.
    for (const Runequay::LevelRow& row : Runequay::LevelTable::rows())
        graphic(row.sceneGraphic(), [] {
            return platform::Ref<platform::DisplayObject>(*boxAt("", {0, 0, 1280, 960}, 0x24486E));
        });
    // Unlike the scenes, the doors are listed by hand: a new door graphic has to be added to this
    // list, or to the next one if it has two leaves.
    for (const char* door :
         {"Winlevel_GD", "Winlevel1_GD", "Winlevel2_GD", "Winlevel3_GD", "Winlevel4_GD", "Winlevel5_GD", "Winlevel6_GD",
          "Winlevel7_GD", "Winlevel1a_GD", "Winlevel2a_GD", "Winlevel16_20_GD", "Winlevel76_80_GD", "Winlevel96_100_GD",
          "Winlevel116_120_GD", "Winlevel156_160_GD", "Winlevel196_GD"})
        doorGraphic(door, false);
    for (const char* door : {"Winlevel36_40_GD", "Winlevel36_40B_GD", "Winlevel56_60_GD"})
        doorGraphic(door, true);
    platform::ClassRegistry::global().addStatic(Purchasescreen::staticClass());
}

// Bare names, without folder or extension. The constructor builds the path from them, as in
// "snds/keypad_click.mp3", and played() expects the same bare form.
inline const std::vector<std::string>& keypadSounds()
{
    static const std::vector<std::string> names{"keypad_click", "keypad_solve",   "wrong_word",       "hudhit",
                                                "bubblepop",    "powerup_Hammer", "powerup_Lightning"};
    return names;
}

// One pair for each win, in the order they came: the class of the room first, then the class of
// the door.
struct Wins {
    std::vector<std::pair<const platform::Class*, const platform::Class*>> calls;
};

// The order of the members matters. The platform's options need the path of the temporary
// directory, so files comes first, and as members are destroyed in reverse it also outlives the
// platform. The engine, view and game sprite are made once the platform exists.
struct RoomsFixture : ::testing::Test {
    enginetest::TempAssetDir files;
    platform::Platform platform{options(files), platform::Platform::Screen::Headless};
    enginetest::TraceCapture traces;
    platform::Ref<com::quorvane::Ventora::QuestEngine> engine = platform::make<com::quorvane::Ventora::QuestEngine>();
    platform::Ref<com::quorvane::Ventora::QuestView> view = platform::make<com::quorvane::Ventora::QuestView>();
    platform::Ref<platform::Sprite> game = platform::make<platform::Sprite>();
    Wins wins;

    // Static, because it is called while the members are still being set up; it may use only what
    // it is passed.
    static platform::Options options(const enginetest::TempAssetDir& files)
    {
        platform::Options o = platform::testing::fixtureOptions(1280, 960);
        o.dataDir = files.path().string();
        return o;
    }

    RoomsFixture()
    {
        com::quorvane::registerEngineClasses();
        drawArt();
        Runequay::LevelRooms::registerClasses();
        Runequay::Keypad::setBlankGraphics(&platform::ClassRegistry::global().get("Blank_GD"));
        com::quorvane::utils::AssetManagerWrapper::init(files.path());
        for (const std::string& sound : keypadSounds())
            com::quorvane::utils::AssetManagerWrapper::enqueue("snds/" + sound + ".mp3");
        gametest::putGameOnStage(platform.stage(), *game, *engine, *view);
        // The GPU layer needs some time on stage to start, so the check comes after this run.
        // Throwing here reports the cause directly, where a test would otherwise fail later in
        // some room.
        platform.advance(100);
        if (!com::quorvane::display::GpuLayer::initialized())
            throw std::runtime_error("the GPU layer did not start");
        com::quorvane::utils::SaveSystem::init("save.dat", {platform::Value(Runequay::ENUM::saveClass())});
        // Wins are recorded here in place of being acted on, so the test stays in the room. The
        // function holds a pointer to this fixture, which is why the destructor has to clear it.
        Runequay::RegistrySeam::win = [this](Runequay::InteractiveScreenGpu& room, const platform::Class& door) {
            wins.calls.emplace_back(&room.objectClass(), &door);
        };
    }
    // Popups go first, while the classes they were made from are still registered. Then the names
    // of the rooms and keypads are taken out, so that another suite can register its own under
    // them.
    ~RoomsFixture() override
    {
        // Classes are named for the whole process: other suites name rooms of these words too.
        engine->destroyPopups();
        for (const Runequay::LevelRow& row : Runequay::LevelTable::rows())
            if (row.level > 0) {
                // The key is the package and the class name, as in package::room. It has to be put
                // together just as LevelRooms registers it, or the class stays behind. Rows of
                // level 0 are passed over.
                platform::ClassRegistry::global().remove(Runequay::LevelRooms::roomPackage(row) +
                                                         "::" + std::string(row.room));
                platform::ClassRegistry::global().remove(Runequay::LevelRooms::popupPackage(row) +
                                                         "::" + row.keypadClass());
            }
        Runequay::RegistrySeam::win = nullptr;
        com::quorvane::particles::Pixelator::destroy();
    }

    /// The room of that level, shown in the view as the registry shows it.
    Runequay::InteractiveScreenGpu& enter(unsigned level)
    {
        // Clears a keypad left open in the room before, since openKeypad takes whichever popup is
        // current and could otherwise return the old one.
        engine->destroyPopups();
        engine->loadScreen(&Runequay::LevelRooms::roomClass(level));
        platform.advance(20);
        return dynamic_cast<Runequay::InteractiveScreenGpu&>(*view->shownScreen());
    }
    void tap(const platform::DisplayObject& target)
    {
        platform::testing::tap(platform, target);
        // One millisecond lets the effects of the tap take place before the test looks at them.
        platform.advance(1);
    }
    /// Opens the room's keypad through its hotspot, as the player does.
    Runequay::Keypad& openKeypad(Runequay::InteractiveScreenGpu& room, const char* hotspot = "Keypadhit_GD")
    {
        // The hotspot is found by its class, not by a name, so the room must have been built from
        // the graphic registered under this very string.
        tap(*room.getItem(&platform::ClassRegistry::global().get(hotspot)));
        auto* keypad = dynamic_cast<Runequay::Keypad*>(com::quorvane::Ventora::PopupScreen::popup());
        // Null covers both cases, no popup at all and a popup that is not a keypad.
        if (!keypad)
            throw std::runtime_error("no keypad opened");
        return *keypad;
    }
    /// The button that shows `letter`.
    static platform::DisplayObject& key(Runequay::Keypad& keypad, char letter)
    {
        // The loop has no upper limit; it ends at the first number without a caption, where the
        // lookup gives null. The match is exact, so case counts, and when two keys show the same
        // letter the one with the lower number is returned.
        for (std::size_t i = 0;; ++i) {
            auto* caption = dynamic_cast<platform::TextField*>(keypad.getInner("letter" + std::to_string(i), true));
            if (!caption)
                throw std::runtime_error(std::string("no key shows ") + letter);
            if (caption->text() == std::string(1, letter))
                return *keypad.getInner("btn" + std::to_string(i));
        }
    }
    void type(Runequay::Keypad& keypad, std::string_view word)
    {
        // The key is looked up again for each letter, so captions changed by an earlier tap are
        // taken into account. A letter that no key shows ends the typing with the exception from
        // key().
        for (char c : word)
            tap(key(keypad, c));
    }
    // Counts from the start of the fixture, so a test that plays a sound in several steps has to
    // compare with the count before.
    [[nodiscard]] long played(const std::string& sound) const
    {
        return traces.count("Warning: sound '" + sound + "' has not been loaded");
    }
    // The name is "eliminatebtn" or "revealbtn", the two buttons that drawArt puts on the panel.
    static platform::DisplayObject& assist(Runequay::Keypad& keypad, const char* name)
    {
        return *keypad.assistPanel()->getInner(name);
    }
    // Takes the count down to zero and then up to n: with 100 held and n = 40 the changes are -100
    // and +40. Both go through alterDiamonds, as a gain or a spend in the game does.
    static void setDiamonds(unsigned n)
    {
        Runequay::ENUM::alterDiamonds(-int(Runequay::ENUM::diamonds()));
        Runequay::ENUM::alterDiamonds(int(n));
    }
};

} // namespace gametest
