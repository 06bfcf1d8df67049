/*
 * Assembles a playable point-and-click game from drawn boxes, so that tests can drive the engine
 * without artwork. The graphics are classes kept in the registry and handed out by small
 * functions; the screens pass their addresses to the engine both to create things and to find them
 * again. Voyage sets up language, dialogs and tooltips on INIT, then on START adds the inventory
 * bar and loads Arrival, which leads onto the wharf. Screens fill themselves on their CREATE
 * event, and the player's progress runs through callbacks set there. registerClasses has to run
 * before a Voyage is made, as the test's launcher does.
 */
#include "Adventure.h"

#include "engine/support/SceneGraphics.h"
#include "support/Drawn.h"

#include "engine/EngineClasses.h"
#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/DialogBtn.h"
#include "engine/Ventora/InvUseItem.h"
#include "engine/Ventora/Inventory.h"
#include "engine/Ventora/InventoryItem.h"
#include "engine/Ventora/LookItem.h"
#include "engine/Ventora/PickupItem.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/UseItem.h"
#include "engine/display/Engine.h"
#include "engine/display/Tooltip.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/lexora/LangBase.h"
#include "engine/lexora/LangController.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextFormat.h"
#include "platform/runtime/Platform.h"

namespace fixtureadventure {

using com::quorvane::display::Engine;
using com::quorvane::display::ScreenConnector;
using com::quorvane::display::Tooltip;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::lexora::LangBase;
using com::quorvane::lexora::LangController;
using com::quorvane::lexora::LangSwitcher;
using com::quorvane::Ventora::Dialog;
using com::quorvane::Ventora::DialogBtn;
using com::quorvane::Ventora::Inventory;
using com::quorvane::Ventora::InventoryItem;
using com::quorvane::Ventora::QuestEngine;
using com::quorvane::Ventora::UseItem;
using com::quorvane::Ventora::helpers::Code;
using platform::Point;
using platform::Value;
using testsupport::box;
using testsupport::clip;
using testsupport::drawn;
using testsupport::drawnClip;
using testsupport::holder;
using testsupport::Part;
using testsupport::text;

namespace {

// Full-screen pictures and the bar's position are worked out from these two, so a change moves
// them together; the strip, for one, starts at H - 110 = 610.
constexpr double W = 1280, H = 720;

// Shared by the popup frame and the wall lock's own picture, so both have a button at the same
// spot. The test closes the lock by looking for the name "closebtn".
Part closeButton() { return box("closebtn", {1180, 20, 88, 88}, 0xB03030); }

/// A thing that can go into the bar: a 90 unit slot with its picture "obj", which a selection drags.
const platform::Class& carried(const std::string& name, uint32_t color)
{
    // The picture is centred in its slot: 15 units of margin, 60 of picture and 15 of margin make
    // the 90.
    return drawn(name, 90, 90, 0x2E2418, {box("obj", {15, 15, 60, 60}, color)});
}

const platform::Class& wharfGraphic()
{
    // The fields carry the same names, txt0 to txt2, as the wheels in wallLockGraphic. Keep the
    // two in step, since the test reads each wheel's digit on the wharf by that name.
    std::vector<Part> lock{text("txt0", {0, 0, 30, 30}), text("txt1", {34, 0, 30, 30}), text("txt2", {68, 0, 30, 30})};
    const platform::Class& mirrorGroup = drawn("Wharf_LockMirror_GD", 0, 0, 0, lock);
    const char* name = "Wharf_GD";
    // A second call must not register the name again, so the known class is returned. The same
    // class object also comes back to every caller that holds its address.
    if (const platform::Class* c = platform::ClassRegistry::global().find(name))
        return *c;
    const platform::Class& backdrop =
        drawn("Wharf_Backdrop_GD", W, H, 0x1E3A5F,
              {box("sea", {0, 420, W, 300}, 0x16324F), box("planks", {0, 520, W, 200}, 0x5A3E22)});
    // The factory holds the two classes by reference and builds new objects from them on each
    // call, so no two wharves share a backdrop or a mirror. The classes themselves must therefore
    // live as long as this one does.
    return platform::ClassRegistry::global().add(name, &platform::Sprite::staticClass(),
                                                 [&backdrop, &mirrorGroup](const platform::Class& self, const Value*) {
                                                     auto s = platform::make<platform::Sprite>();
                                                     platform::Ref<platform::Object> b = backdrop.construct();
                                                     s->addChild(dynamic_cast<platform::DisplayObject&>(b.get()));
                                                     platform::Ref<platform::Object> m = mirrorGroup.construct();
                                                     auto& mirror = dynamic_cast<platform::DisplayObject&>(m.get());
                                                     // The name equals the simple name of the WallLock
                                                     // class, which mirrors itself on the wharf. Rename
                                                     // one and the other has to follow. The group starts
                                                     // hidden, so the bare picture shows no wheels.
                                                     mirror.setName("WallLock");
                                                     mirror.setVisible(false);
                                                     mirror.setX(1010);
                                                     mirror.setY(260);
                                                     s->addChild(mirror);
                                                     // Without this the object would report itself as a
                                                     // plain Sprite instead of the class it was made
                                                     // from.
                                                     s->setObjectClass(self);
                                                     return platform::RefPtr<platform::Object>(s);
                                                 });
}

const platform::Class& shedGraphic()
{
    return drawn("Wharf_Shed_GD", W, H, 0x3A2A1A, {box("floor", {0, 520, W, 200}, 0x4A3520)});
}

const platform::Class& mapGraphic()
{
    return drawn("Wharf_Map_GD", W, H, 0x203830, {box("water", {100, 100, 1080, 520}, 0x2A5A70)});
}

const platform::Class& pinGraphic(const std::string& name, uint32_t color) { return drawn(name, 100, 100, color); }

// Two frames, one for each language choice that Wharf::onCreate gives the switcher under the keys
// 1 and 2.
const platform::Class& flagGraphic() { return drawnClip("Wharf_Flag_GD", 100, 100, 0x2050A0, 2); }

const platform::Class& tipGraphic()
{
    // The field's name matters: the test finds the tooltip's text by looking for "txt".
    return drawn("Wharf_Tip_GD", 0, 0, 0, {box("bgcenter", {0, 0, 40, 24}, 0xF2E6C8), text("txt", {0, 0, 40, 24})});
}

const platform::Class& dialogGraphic()
{
    return drawn("Wharf_Dialog_GD", 0, 0, 0,
                 {clip("bgcenter", {0, 0, 400, 120}, 1, 0xF2E6C8), text("txt", {0, 0, 380, 40})});
}

const platform::Class& optionGraphic()
{
    return drawn("Wharf_Option_GD", 0, 0, 0, {clip("bg", {0, 0, 160, 88}, 1, 0x3A6EA5), text("txt", {0, 0, 160, 40})});
}

// Clips that play from their first frame, as a drawn intro does.
const platform::Class& splashGraphic()
{
    // The static keeps the first result, so clipGraphic is asked for this name just once in a
    // process, however often a Voyage is made.
    static const platform::Class& c = enginetest::clipGraphic("Wharf_Splash_GD", 12);
    return c;
}

const platform::Class& prologueGraphic()
{
    static const platform::Class& c = enginetest::clipGraphic("Wharf_Prologue_GD", 12);
    return c;
}

const platform::Class& frameGraphic() { return drawn("Wharf_Frame_GD", W, H, 0x2A2A3A, {closeButton()}); }

/// The bar is drawn where it shows, along the bottom: it is placed at the stage's origin.
const platform::Class& barGraphic()
{
    return drawn("Wharf_Bar_GD", 0, 0, 0, {box("strip", {0, H - 110, W, 110}, 0x2B2118)});
}

const platform::Class& wallLockGraphic()
{
    std::vector<Part> parts{closeButton()};
    // Three wheels side by side at x = 500, 600 and 700, each 88 wide, which leaves 12 units
    // between neighbours. There is one for each digit of the code in WallLock.
    for (int i = 0; i < 3; ++i)
        parts.push_back(holder("txt" + std::to_string(i), {500 + i * 100.0, 300, 88, 88}));
    return drawn("Wharf_WallLockPopup_GD", W, H, 0x303848, parts);
}

/// A language table from pairs, registered as a class of the game's own kind.
class Table : public LangBase {
public:
    // A key given twice is set twice, in the order of the list.
    explicit Table(const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        for (const auto& [key, value] : pairs)
            setTxt(key, value);
    }
};

const platform::Class& table(const char* name, std::vector<std::pair<std::string, std::string>> pairs)
{
    // The name alone decides: once it is registered, the pairs of a later call are ignored. A
    // changed text needs a new process, not a second call.
    if (const platform::Class* c = platform::ClassRegistry::global().find(name))
        return *c;
    return platform::ClassRegistry::global().add(name, &LangBase::staticClass(),
                                                 [pairs](const platform::Class& self, const Value*) {
                                                     // The pairs were copied into the factory, so each
                                                     // construction fills a fresh table from them after
                                                     // the caller's list has gone.
                                                     auto made = platform::make<Table>(pairs);
                                                     made->setObjectClass(self);
                                                     return platform::RefPtr<platform::Object>(made);
                                                 });
}

} // namespace

const platform::Class& english()
{
    return table("fixtureadventure.langs::English", {{"tip_rope", "A coil of rope"},
                                                     {"tip_hook", "A rusty hook"},
                                                     {"tip_grapple", "A grapple"},
                                                     {"dlg_keeper", "The shed is locked. Will you climb the gate?"},
                                                     {"opt_climb", "Climb"},
                                                     {"opt_wait", "Wait"}});
}

const platform::Class& french()
{
    return table("fixtureadventure.langs::French", {{"tip_rope", "Une corde"},
                                                    {"tip_hook", "Un crochet rouillé"},
                                                    {"tip_grapple", "Un grappin"},
                                                    {"dlg_keeper", "Le hangar est fermé. Grimperez-vous ?"},
                                                    {"opt_climb", "Grimper"},
                                                    {"opt_wait", "Attendre"}});
}

// These functions are called again and again for the same thing, once to create it and later to
// look it up, as in getUseItem(&gateGraphic()). That works because the class behind a name stays
// the same object.
const platform::Class& ropeGraphic() { return carried("Wharf_Rope_GD", 0xC8A060); }
const platform::Class& hookGraphic() { return carried("Wharf_Hook_GD", 0x9AA0A8); }
const platform::Class& grappleGraphic() { return carried("Wharf_Grapple_GD", 0xD0C040); }
const platform::Class& gateGraphic() { return drawnClip("Wharf_Gate_GD", 160, 220, 0x6A4A2A, 2); }
const platform::Class& keeperGraphic() { return drawn("Wharf_Keeper_GD", 100, 200, 0x4A7A4A); }
const platform::Class& lockSpotGraphic() { return drawn("Wharf_LockSpot_GD", 120, 100, 0x505860); }
const platform::Class& doorGraphic() { return drawn("Wharf_ShedDoor_GD", 120, 200, 0x2A1A0A); }
const platform::Class& mapSignGraphic() { return drawn("Wharf_MapSign_GD", 100, 100, 0xE0D0A0); }

std::vector<std::string>& answers()
{
    // One list for the whole process, which outlives any single Voyage. A test that compares it
    // has to clear it first.
    static std::vector<std::string> list;
    return list;
}

// The wharf.

Wharf::Wharf() : InteractiveScreen(&wharfGraphic()) { addEventListener(ScreenEvent::CREATE, this, &Wharf::onCreate); }

// Runs on the CREATE event, not in the constructor. Order counts in places: the lock's item must
// exist before the mirror is put over it, and the flag must be made before it is placed and added.
void Wharf::onCreate(platform::Event&)
{
    createPickupItem(&ropeGraphic(), InventoryItem::useItem(&ropeGraphic()), {}, nullptr, {}, nullptr, Point{120, 400});
    createPickupItem(&hookGraphic(), InventoryItem::useItem(&hookGraphic()), {}, nullptr, {}, nullptr, Point{300, 420});
    createUseItem(&keeperGraphic(), false, {}, nullptr, Point{480, 300}).addAction([this](std::span<const Value>) {
        talk();
        return Value();
    });
    // The action is tied to the grapple, so it is using that item on the gate that calls openGate.
    // The rope or the hook alone does not lead there.
    createUseItem(&gateGraphic(), 1, {}, nullptr, Point{680, 280})
        .addAction(UseItem::invAction(&grappleGraphic(), [this](std::span<const Value>) {
            openGate();
            return Value();
        }));
    createLookItem(&lockSpotGraphic(), &WallLock::staticClass(), false, nullptr, Point{1000, 150});
    // getItem is dereferenced at once, so the look item has to be created on the line before; the
    // lookup goes by the same graphic.
    mirrorOverItem(*getItem(&lockSpotGraphic()), &WallLock::staticClass());
    // Created disabled, unlike the map sign below: the door leads nowhere until openGate enables
    // the connector to Shed.
    createScreenConnectorNew(&doorGraphic(), &Shed::staticClass(), false, Point{880, 290});
    createScreenConnectorNew(&mapSignGraphic(), &HarbourMap::staticClass(), true, Point{40, 40});
    _flag = platform::make<LangSwitcher>(&flagGraphic(),
                                         LangSwitcher::Choices{{1, LangSwitcher::createChoice(&english())},
                                                               {2, LangSwitcher::createChoice(&french(), true, 40)}});
    _flag->setX(1160);
    _flag->setY(20);
    addChild(*_flag);
    // The cast gives null when the current engine is no QuestEngine, and then the recipe is left
    // out while the rest of the wharf still works. With it, rope and hook are used up and the
    // grapple takes their place in the bar.
    if (QuestEngine* engine = dynamic_cast<QuestEngine*>(Engine::instance()))
        engine->createInvActions(&ropeGraphic(), &hookGraphic(),
                                 InventoryItem::useItem(&grappleGraphic()).operator->());
}

void Wharf::talk()
{
    // Each option pairs a language key, which gives the text shown, with a value for the code. The
    // value stays the same in every language, so answers() receives "climb" whether the button
    // says Climb or Grimper.
    std::vector<DialogBtn::Record> options{DialogBtn::create("opt_climb", Value("climb")),
                                           DialogBtn::create("opt_wait", Value("wait"))};
    createDialog({Dialog::createPart("dlg_keeper", {}, {}, options,
                                     com::quorvane::utils::Callback([this](std::span<const Value> args) {
                                         // The chosen option's value is the second argument. The
                                         // size check keeps a call with fewer arguments from
                                         // reading past the end of the span; an empty Value is
                                         // recorded instead.
                                         answered(args.size() > 1 ? args[1] : Value());
                                         return Value();
                                     }))});
}

void Wharf::answered(const Value& option) { answers().push_back(option.toText()); }

void Wharf::openGate()
{
    // Converting takes the gate out of the room's items, so the lookup can come back null later.
    // The connector is enabled either way.
    if (UseItem* gate = getUseItem(&gateGraphic()))
        gate->convertToActor(2);
    enableConnector(&Shed::staticClass());
}

// The other places.

Shed::Shed() : InteractiveScreen(&shedGraphic()) { addEventListener(ScreenEvent::CREATE, this, &Shed::onCreate); }

void Shed::onCreate(platform::Event&)
{
    // The way back uses the same door graphic as the wharf, but is open from the start.
    createScreenConnectorNew(&doorGraphic(), &Wharf::staticClass(), true, Point{80, 290});
}

HarbourMap::HarbourMap()
    : NavScreen(&mapGraphic(), {ScreenConnector::create(&pinGraphic("Wharf_PinWharf_GD", 0xE0A030),
                                                        &Wharf::staticClass(), true, Point{300, 300}),
                                ScreenConnector::create(&pinGraphic("Wharf_PinShed_GD", 0xC04080), &Shed::staticClass(),
                                                        true, Point{800, 300})})
{}

Arrival::Arrival()
    : CutScene(&drawn("Wharf_Arrival_GD", W, H, 0x0A1A2A, {testsupport::clip("anim", {0, 200, W, 300}, 60, 0x203A5A)}),
               &Wharf::staticClass())
{}

Prologue::Prologue() : Intro(&prologueGraphic(), nullptr) {}

// The code is a string, so that a zero keeps its place as a digit. The wheels start at 0 and move
// one step per tap: four taps on txt0, none on txt1 and seven on txt2 give 407.
WallLock::WallLock()
    : Padlock(&wallLockGraphic(), Code::Sounds{}, Code::createCoderSettings(std::nullopt, std::string("407")))
{
    // Names the screen that repeats the wheels. Wharf::onCreate holds the other half,
    // mirrorOverItem, and both are needed to name the same pair of classes.
    mirrorOn(&Wharf::staticClass());
}

Menu::Menu()
    : GraphicsDesignExtension(&drawn("Wharf_Menu_GD", W, H, 0x3A2A4A, {box("playbtn", {540, 480, 200, 100}, 0xE0A030)}))
{
    getInner("playbtn", false, true)->addEventListener(platform::MouseEvent::CLICK, this, &Menu::onPlay);
}

// The button starts nothing itself. It announces that the menu is done, with the menu as the
// event's value, and the first screen is loaded in Voyage::onStart.
void Menu::onPlay(platform::Event&) { dispatchEvent(EngineEvent(EngineEvent::DESTROY, Value(platform::Ref(*this)))); }

// The application.

Voyage::Voyage()
    : GameBase(&Menu::staticClass(), nullptr, nullptr,
               platform::make<com::quorvane::display::Splash>(&splashGraphic(), std::nullopt, std::nullopt, false),
               &Prologue::staticClass())
{
    // Setup is split by how often it is needed: onInit prepares what lasts for the application,
    // onStart what every new game needs afresh.
    addEventListener(EngineEvent::INIT, this, &Voyage::onInit);
    addEventListener(EngineEvent::START, this, &Voyage::onStart);
}

void Voyage::onInit(platform::Event&)
{
    platform::Stage& stage = platform::Platform::current().stage();
    LangController::setLang(&english(), false);
    Dialog::init(stage, &dialogGraphic(), &optionGraphic());
    // Room under the answers for a box without a picture.
    Dialog::setNoPicExtraMargins(30);
    Tooltip::init(stage, &tipGraphic());
    engine()->setPopupGraphics(&frameGraphic());
    // Items are bound to language keys, not to finished texts. That is why the grapple's tooltip
    // reads "Un grappin" after the flag has switched to French.
    for (const auto& [item, key] : {std::pair{&ropeGraphic(), "tip_rope"}, std::pair{&hookGraphic(), "tip_hook"},
                                    std::pair{&grappleGraphic(), "tip_grapple"}})
        Inventory::bindTooltip(item, key);
}

void Voyage::onStart(platform::Event&)
{
    // The point 20, H - 100 comes to 20, 620. A 90 unit slot there reaches down to 710 and so lies
    // ten units inside the strip, which runs from 610 to 720.
    engine()->addInventory(&barGraphic(), Point{110, 0}, Point{20, H - 100}, {}, Inventory::LTR);
    engine()->loadScreen(&Arrival::staticClass());
}

// The third argument must name the same base as the class declaration in the header. The last part
// of the name counts too, as the test waits for "Prologue" and "Menu" by simple name.
PLATFORM_DEFINE_CLASS(Wharf, "fixtureadventure::Wharf", com::quorvane::Ventora::InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Shed, "fixtureadventure::Shed", com::quorvane::Ventora::InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(HarbourMap, "fixtureadventure::HarbourMap", com::quorvane::display::NavScreen::staticClass())
PLATFORM_DEFINE_CLASS(Arrival, "fixtureadventure::Arrival", com::quorvane::display::CutScene::staticClass())
PLATFORM_DEFINE_CLASS(Prologue, "fixtureadventure::Prologue", com::quorvane::display::Intro::staticClass())
PLATFORM_DEFINE_CLASS(WallLock, "fixtureadventure::WallLock", com::quorvane::Ventora::helpers::Padlock::staticClass())
PLATFORM_DEFINE_CLASS(Menu, "fixtureadventure::Menu", com::quorvane::utils::GraphicsDesignExtension::staticClass())
PLATFORM_DEFINE_CLASS(Voyage, "fixtureadventure::Voyage", com::quorvane::Ventora::GameBase::staticClass())

void registerClasses()
{
    // Safe to repeat for the language tables, which return the known class on a second call. The
    // two calls at the end are made for their side effect alone: they put the tables into the
    // registry, and the result is dropped.
    com::quorvane::registerEngineClasses();
    for (const platform::Class* c :
         {&Wharf::staticClass(), &Shed::staticClass(), &HarbourMap::staticClass(), &Arrival::staticClass(),
          &Prologue::staticClass(), &WallLock::staticClass(), &Menu::staticClass(), &Voyage::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
    (void)english();
    (void)french();
}

} // namespace fixtureadventure
