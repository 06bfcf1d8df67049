/*
 * Builds a quay game from engine parts and keeps one shared piece of state, the set of solved
 * puzzle names. Harbour loads the save on INIT and shows the quay on START, in that order, because
 * Quay::onCreate reads the set to decide which hotspots are still clickable. A clickable hotspot
 * opens its popup, and a solved puzzle comes back through Quay::solved, which records the name,
 * saves, changes the hotspot and checks the door. Classes are looked up by address, so the graphic
 * functions must keep returning the same object for the same name.
 */
#include "Game.h"

#include "Popups.h"
#include "support/Drawn.h"

#include "engine/EngineClasses.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/UseItem.h"
#include "engine/display/Engine.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/SaveSystem.h"
#include "platform/display/MouseEvent.h"
#include "platform/runtime/Platform.h"

#include <algorithm>

namespace fixturegame {

using testsupport::box;
using testsupport::clip;
using testsupport::drawn;
using testsupport::drawnClip;
using testsupport::holder;
using testsupport::Part;
using testsupport::text;

using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::utils::SaveSystem;
using com::quorvane::Ventora::QuestEngine;
using platform::Value;

namespace {

constexpr double W = 1280, H = 720;
constexpr double SPOT_Y = 420, SPOT_SIZE = 120;

const platform::Class& quayGraphic()
{
    return drawn("fixture::Quay_GD", W, H, 0x24486E, {box("water", {0, 560, W, 160}, 0x16324F)});
}

// Held as state of the current Platform and not in a static, so a second launch in one process
// starts empty and gets its progress from the save file.
struct ProgressState {
    std::set<std::string> solved;
};

} // namespace

const std::vector<Puzzle>& puzzles()
{
    // The names are keys: they go into the save file, form the hotspot's class name and must match
    // what the popups report. The x values step by 180, which leaves 60 between hotspots 120 wide.
    static const std::vector<Puzzle> all{
        {"keypad", &Keypad::staticClass, false, 80},     {"lock", &Lock::staticClass, true, 260},
        {"order", &Order::staticClass, false, 440},      {"swap", &Swap::staticClass, true, 620},
        {"rotation", &Rotation::staticClass, true, 800}, {"wires", &Wires::staticClass, false, 980},
    };
    return all;
}

const platform::Class& spotGraphic(const Puzzle& puzzle)
{
    return drawnClip("fixture::Spot" + puzzle.name + "_GD", SPOT_SIZE, SPOT_SIZE, 0x7A5230, 2);
}

const platform::Class& doorGraphic() { return drawnClip("fixture::Door_GD", 140, 220, 0x5A3A20, 2); }

// Returns the live set, so a caller's insert or clear changes the progress directly.
std::set<std::string>& Progress::solved() { return platform::Platform::current().state<ProgressState>().solved; }

const platform::Class& Progress::saveClass()
{
    static platform::Class c("fixture::Progress", nullptr, nullptr);
    // A static initialised by a lambda adds the methods once, however often saveClass() is called.
    static const bool methods = [] {
        // Saves a record with one key, "solved", holding an array of names; loadSavedState reads
        // the same shape.
        c.addStaticMethod("getSavedState", [](std::span<const Value>) {
            platform::Array names;
            for (const std::string& name : solved())
                names.emplace_back(name);
            platform::Record r;
            r["solved"] = Value(std::move(names));
            return Value(std::move(r));
        });
        c.addStaticMethod("loadSavedState", [](std::span<const Value> args) {
            // Clearing first makes a load replace the progress instead of merging into it. Missing
            // or misshapen data leaves the set empty, and entries that are not strings are
            // skipped.
            solved().clear();
            if (!args.empty() && args[0].isRecord())
                if (const Value* names = args[0].asRecord().find("solved"); names && names->isArray())
                    for (const Value& name : names->asArray())
                        if (name.isString())
                            solved().insert(name.asString());
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

const platform::Class& Quay::staticClass()
{
    static platform::Class c("fixture::Quay", &InteractiveScreen::staticClass(), platform::factoryFor<Quay>());
    static const bool methods = [] {
        // Makes solved() callable by name. The first argument is read without a check, so the
        // caller must pass the puzzle's name as a string.
        c.addMethod("solved", [](platform::Object& self, std::span<const Value> args) {
            static_cast<Quay&>(self).solved(args[0].asString());
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

Quay::Quay() : InteractiveScreen(&quayGraphic()) { addEventListener(ScreenEvent::CREATE, this, &Quay::onCreate); }

void Quay::onCreate(platform::Event&)
{
    for (const Puzzle& puzzle : puzzles()) {
        const platform::Class& spot = spotGraphic(puzzle);
        // Already solved, so the hotspot becomes a plain actor on frame 2 with no click action.
        if (Progress::solved().contains(puzzle.name)) {
            auto& done = createActor(&spot, 2);
            done.setX(puzzle.x);
            done.setY(SPOT_Y);
            continue;
        }
        const platform::Class& popup = puzzle.popup();
        // The action runs long after this loop turn, so it takes the flag by value.
        bool framed = puzzle.framed;
        createUseItem(&spot, false, {}, nullptr, platform::Point{puzzle.x, SPOT_Y})
            .addAction([this, &popup, framed](std::span<const Value>) {
                createPopup(&popup, framed);
                return Value();
            });
    }
    auto& door = createActor(&doorGraphic(), 1);
    door.setX(1100);
    door.setY(180);
    // Needed here as well as in solved(): a save with all six names must show the door open at
    // once. The door actor has to exist first, since showDoor() uses it without a null check.
    showDoor();
}

void Quay::solved(const std::string& name)
{
    // Insert before saving, or the file would miss this puzzle. A repeated name changes nothing in
    // a set.
    Progress::solved().insert(name);
    SaveSystem::save();
    auto found = std::find_if(puzzles().begin(), puzzles().end(), [&](const Puzzle& p) { return p.name == name; });
    if (found != puzzles().end())
        if (auto* spot = getUseItem(&spotGraphic(*found)))
            spot->convertToActor(2);
    showDoor();
}

void Quay::showDoor()
{
    // With six puzzles the door moves to frame 2 when the set reaches six names.
    if (Progress::solved().size() == puzzles().size())
        getActor(&doorGraphic())->playAnim(2);
}

Menu::Menu()
    : GraphicsDesignExtension(
          &drawn("fixture::Menu_GD", W, H, 0x3A2A4A, {box("playbtn", {540, 480, 200, 100}, 0xE0A030)}))
{
    getInner("playbtn", false, true)->addEventListener(platform::MouseEvent::CLICK, this, &Menu::onPlay);
}

// The menu does not remove itself here; it announces DESTROY with itself as the event's value.
void Menu::onPlay(platform::Event&) { dispatchEvent(EngineEvent(EngineEvent::DESTROY, Value(platform::Ref(*this)))); }

Panel::Panel()
    : Settings(&drawn("fixture::Panel_GD", W, H, 0x303040,
                      {box("closebtn", {1180, 20, 80, 80}, 0xB03030), box("resetbtn", {540, 320, 200, 80}, 0xC06020)}))
{
    getInner("resetbtn", false, true)->addEventListener(platform::MouseEvent::CLICK, this, &Panel::onReset);
}

void Panel::onReset(platform::Event&) { createReset(&Confirm::staticClass()); }

// Colour 0 draws no background, so what lies beneath stays visible around the sheet.
Confirm::Confirm()
    : ResetWindowBase(
          &drawn("fixture::Confirm_GD", W, H, 0,
                 {box("sheet", {390, 220, 500, 280}, 0xEEEEEE), box("cancelbtn", {430, 400, 180, 70}, 0x808080),
                  box("confirmbtn", {670, 400, 180, 70}, 0xC03030)}))
{}

Hud::Hud()
    : CurrencyHud(&drawn("fixture::Hud_GD", 0, 0, 0,
                         {box("openbtn", {20, 20, 80, 80}, 0x40A0C0),
                          holder("currencypanel", {120, 20, 160, 80}, "currencytxt")}),
                  &Panel::staticClass())
{
    addEventListener(EngineEvent::END_GAME, this, &Hud::onReset);
}

// Clears the set in memory, so a quay created later in the same launch starts with its hotspots
// unsolved.
void Hud::onReset(platform::Event&) { Progress::solved().clear(); }

Harbour::Harbour() : GameBase(&Menu::staticClass(), nullptr, &Hud::staticClass())
{
    addEventListener(EngineEvent::INIT, this, &Harbour::onInit);
    addEventListener(EngineEvent::START, this, &Harbour::onStart);
}

void Harbour::onInit(platform::Event&)
{
    // Progress must be named as a sub-save before load(), which is what brings the solved names
    // back.
    SaveSystem::init("save.dat", {Value(Progress::saveClass())});
    SaveSystem::load();
    engine()->setPopupGraphics(&frameGraphic());
}

void Harbour::onStart(platform::Event&)
{
    engine()->loadScreen(&Quay::staticClass());
    com::quorvane::display::Engine::resize();
}

PLATFORM_DEFINE_CLASS(Menu, "fixture::Menu", GraphicsDesignExtension::staticClass())
PLATFORM_DEFINE_CLASS(Panel, "fixture::Panel", Settings::staticClass())
PLATFORM_DEFINE_CLASS(Confirm, "fixture::Confirm", ResetWindowBase::staticClass())
PLATFORM_DEFINE_CLASS(Hud, "fixture::Hud", CurrencyHud::staticClass())
PLATFORM_DEFINE_CLASS(Harbour, "fixture::Harbour", GameBase::staticClass())

void registerClasses()
{
    com::quorvane::registerEngineClasses();
    // A new popup or screen class has to be added to this list to be found by name.
    for (const platform::Class* c :
         {&Quay::staticClass(), &Menu::staticClass(), &Panel::staticClass(), &Confirm::staticClass(),
          &Hud::staticClass(), &Harbour::staticClass(), &Keypad::staticClass(), &Lock::staticClass(),
          &Order::staticClass(), &Swap::staticClass(), &Rotation::staticClass(), &Wires::staticClass(),
          &Progress::saveClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace fixturegame
