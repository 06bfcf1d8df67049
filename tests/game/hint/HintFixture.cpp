/*
 * Builds the puzzles, the room and the HUD that the hint tests play on, with the helpers that
 * drive them. Constructing the fixture registers the classes, sets the popup frame, puts the HUD
 * on the stage and starts the hint system; enterPuzzleRoom then shows the room and open taps one
 * of its hotspots. A hotspot is known by the class name of its graphic, so a name given when the
 * room is created has to be the one later passed to open. Panels are found by walking the display
 * tree down from the stage.
 */
#include "game/hint/HintFixture.h"

#include "game/hint/HintClasses.h"
#include "game/sidepuzzles/SidePuzzleClasses.h"

#include "support/Drawn.h"

#include "engine/Ventora/LookItem.h"
#include "engine/Ventora/UseItem.h"
#include "engine/display/View.h"
#include "platform/core/Trace.h"

#include <algorithm>

namespace hinttest {

using com::quorvane::Ventora::PopupExtension;
using com::quorvane::Ventora::PopupScreen;
using testsupport::box;
using testsupport::drawn;
using testsupport::text;

namespace {

constexpr uint32_t BACKDROP = 0x1B2233;

// The fields num0 and num1 carry the prefix "num" that both safes hand to their base. The two
// layouts differ by btndone, so they go under two class names.
const platform::Class& safeGraphic(bool withDone)
{
    std::vector<testsupport::Part> parts{text("num0", {440, 400, 160, 160}), text("num1", {680, 400, 160, 160}),
                                         box("closebtn", {1000, 200, 112, 112}, 0xB03030)};
    if (withDone)
        parts.push_back(box("btndone", {560, 620, 160, 100}, 0x2E7D54));
    return drawn(withDone ? "hinttest::DoneSafe_GD" : "hinttest::StepSafe_GD", 1280, 960, BACKDROP, parts);
}

// Depth first, the node itself before its children and the children from index 0 up, so among
// several matches the one met first in that order wins. The pointer does not own what it points
// to.
platform::DisplayObject* find(platform::DisplayObject& root, const std::function<bool(platform::DisplayObject&)>& test)
{
    if (test(root))
        return &root;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&root))
        for (std::size_t i = 0; i < c->numChildren(); ++i)
            if (platform::DisplayObject* found = find(c->getChildAt(i), test))
                return found;
    return nullptr;
}

} // namespace

StepSafe::StepSafe()
    : Safe(&safeGraphic(false), {}, Code::createCoderSettings(std::nullopt, std::string(CODE)), 1, "num")
{}

// The arguments are those of StepSafe but for the graphic: the done button drawn in it is the one
// difference between the two safes, and the shared CODE keeps their solutions equal.
DoneSafe::DoneSafe()
    : Safe(&safeGraphic(true), {}, Code::createCoderSettings(std::nullopt, std::string(StepSafe::CODE)), 1, "num")
{}

// A solution pair is a button's number and the frame it must show: {0, 2} wants btn0 on frame 2,
// {1, 3} wants btn1 on frame 3, {2, 1} wants btn2 on frame 1. The frames asked for stay within the
// three that each clip has.
ThreeOrder::ThreeOrder()
    : Order(&drawn("hinttest::ThreeOrder_GD", 1280, 960, 0,
                   {testsupport::clip("btn0", {380, 420, 140, 140}, 3),
                    testsupport::clip("btn1", {570, 420, 140, 140}, 3),
                    testsupport::clip("btn2", {760, 420, 140, 140}, 3)}),
            Solution{{0, 2}, {1, 3}, {2, 1}}, 3, 1, std::nullopt, com::quorvane::utils::SoundKey("color_change"))
{}

PlainMaze::PlainMaze() : Maze(&drawn("hinttest::PlainMaze_GD", 1280, 960, 0, {box("maze", {300, 240, 680, 480})})) {}

Puzzleroom::Puzzleroom() : LevelRoom(Runequay::LevelTable::row(95))
{
    addEventListener(com::quorvane::display::events::ScreenEvent::CREATE, this, &Puzzleroom::onCreate);
}

void Puzzleroom::onCreate(platform::Event&)
{
    // Listening ends with the first CREATE, so a repeated event cannot put the hotspots into the
    // room twice.
    removeEventListener(com::quorvane::display::events::ScreenEvent::CREATE, this, &Puzzleroom::onCreate);
    opener("hinttest::Safespot_GD", StepSafe::staticClass());
    opener("hinttest::Donespot_GD", DoneSafe::staticClass());
    opener("hinttest::Orderspot_GD", ThreeOrder::staticClass());
    // The maze opens straight from a look item, which takes the popup class itself; the other
    // three are use items whose action creates the popup.
    createLookItem(&drawn("hinttest::Mazespot_GD", 0, 0, 0, {box("spot", {940, 720, 150, 150})}),
                   &PlainMaze::staticClass());
}

void Puzzleroom::opener(const char* spot, const platform::Class& popup)
{
    // Spots are 150 wide and 220 apart, which leaves 70 between them (280 + 150 = 430, the next
    // starts at 500); the maze's at 940 continues the row. A name that is not in the map makes
    // at() throw std::out_of_range, so a new spot needs its entry here.
    static const std::map<std::string, double> xs{
        {"hinttest::Safespot_GD", 280}, {"hinttest::Donespot_GD", 500}, {"hinttest::Orderspot_GD", 720}};
    // The action runs at a later tap, long after this method returned. It holds the room's pointer
    // and a reference to the popup class, so that class object must outlive the item.
    createUseItem(&drawn(spot, 0, 0, 0, {box("spot", {xs.at(spot), 720, 150, 150}, 0x8A5A2B)}))
        .addAction([this, &popup](std::span<const platform::Value>) {
            createPopup(&popup);
            return platform::Value();
        });
}

void Puzzleroom::hook(const std::string& name)
{
    // The popup is looked up at the moment the hook runs, and the state comes last in the line, so
    // lineOf("hook solvedB") finds the line whether the popup was open or closed.
    platform::trace("hook " + name + (PopupScreen::popup() ? " with the popup open" : " with the popup closed"));
}

const platform::Class& Puzzleroom::staticClass()
{
    static platform::Class c("hinttest::Puzzleroom", &LevelRoom::staticClass(), platform::factoryFor<Puzzleroom>());
    // The initializer of a function's static runs on the first call only, so the two methods are
    // added once however often the class is asked for. Their casts rely on being called on a
    // Puzzleroom.
    static const bool methods = [] {
        c.addMethod("solvedB", [](platform::Object& self, std::span<const platform::Value>) {
            static_cast<Puzzleroom&>(self).solvedB();
            return platform::Value();
        });
        c.addMethod("solvedC", [](platform::Object& self, std::span<const platform::Value>) {
            static_cast<Puzzleroom&>(self).solvedC();
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

// The graphics of this fixture live for the whole process, and the game finds its own by their
// bare names ("Hud_GD", "Puhint_GD", ...): a bare name of theirs would stand in for the game's
// graphic in every later suite that draws none of its own.
TestHud::TestHud()
    : CurrencyHud(&drawn("hinttest::HintHud_GD", 0, 0, 0,
                         {box("openbtn", {15, 719, 96, 96}),
                          testsupport::holder("currencypanel", {15, 15, 218, 56}, "currencytxt")}),
                  nullptr)
{}

PLATFORM_DEFINE_CLASS(StepSafe, "hinttest::StepSafe", Runequay::Safe::staticClass())
PLATFORM_DEFINE_CLASS(DoneSafe, "hinttest::DoneSafe", Runequay::Safe::staticClass())
PLATFORM_DEFINE_CLASS(ThreeOrder, "hinttest::ThreeOrder", Runequay::Order::staticClass())
PLATFORM_DEFINE_CLASS(PlainMaze, "hinttest::PlainMaze", Runequay::Maze::staticClass())
PLATFORM_DEFINE_CLASS(TestHud, "hinttest::TestHud", com::quorvane::display::CurrencyHud::staticClass())

HintFixture::HintFixture()
{
    Runequay::registerHintClasses();
    Runequay::registerSidePuzzleClasses();
    for (const platform::Class* c : {&StepSafe::staticClass(), &DoneSafe::staticClass(), &ThreeOrder::staticClass(),
                                     &PlainMaze::staticClass(), &Puzzleroom::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
    for (const char* sound : {"safe_click", "safe_solve", "powerup_button", "color_change"})
        com::quorvane::utils::AssetManagerWrapper::enqueue("snds/" + std::string(sound) + ".mp3");
    engine->setPopupGraphics(
        &drawn("hinttest::Frame_GD", 1280, 960, 0x120818, {box("closebtn", {1153, 15, 112, 112}, 0xB03030)}));
    engine->setPopupCloseBtnManualLocationFunc([](platform::DisplayObject& button) {
        // Keeps the button 15 from the right edge, whatever the stage's width. With a ratio of 1,
        // a stage 1280 wide and a button of 112, x is 1280 - 112 - 15 = 1153, the place it has in
        // the frame drawn above.
        platform::Point ratio = com::quorvane::display::View::resizeViewRatio();
        return platform::Point{platform::Platform::current().stage().stageWidth() * ratio.x - button.width() - 15,
                               com::quorvane::display::View::resizeViewOffset() * ratio.y + 15};
    });
    hud = platform::make<TestHud>();
    platform.stage().addChild(*hud);
    initHints();
}

void HintFixture::initHints()
{
    // The last two points place the button and the picture. A picture of 700 by 528 is centred on
    // the 1280 by 960 panel at (1280 - 700) / 2 = 290 and (960 - 528) / 2 = 216.
    Runequay::SimpleHintSystem::init(
        &drawn("hinttest::HintPanel_GD", 1280, 960, 0x120818, {box("closebtn", {1153, 15, 112, 112})}),
        &drawn("hinttest::HintButton_GD", 0, 0, 0,
               {box("plate", {0, 0, 112, 136}, 0x2B3142), box("bulb", {28, 10, 56, 64}, 0xF2C14E),
                box("gem", {14, 96, 30, 28}, 0x39C6F4), text("txt", {48, 92, 56, 36})}),
        {1153, 320}, {290, 216});
}

com::quorvane::Ventora::InteractiveScreen& HintFixture::enterPuzzleRoom(bool withPicture)
{
    if (withPicture) {
        // PNG data under a .jpg name. The size is the one that the tests read back from the shown
        // picture.
        files.writePng(std::string("hints/") + PICTURE + ".jpg", 700, 528);
        com::quorvane::utils::AssetManagerWrapper::enqueue(std::string("hints/") + PICTURE + ".jpg");
        com::quorvane::utils::AssetManagerWrapper::loadQueue({});
    }
    // Popups of an earlier visit go before their room is replaced, so a second call starts with
    // none open.
    engine->destroyPopups();
    engine->loadScreen(&Puzzleroom::staticClass());
    platform.advance(20);
    return dynamic_cast<com::quorvane::Ventora::InteractiveScreen&>(*view->shownScreen());
}

PopupExtension& HintFixture::open(const char* spot)
{
    // A null target gives the bounds in stage coordinates, which is what the pointer calls below
    // take.
    auto& room = dynamic_cast<com::quorvane::Ventora::InteractiveScreen&>(*view->shownScreen());
    // Released without a turn after it, so that the popup is seen in the turn it opened.
    const platform::Rectangle r = room.getItem(&platform::ClassRegistry::global().get(spot))->getBounds(nullptr);
    platform.pointerDown(r.x + r.width / 2, r.y + r.height / 2);
    platform.advance(50);
    platform.pointerUp(r.x + r.width / 2, r.y + r.height / 2);
    auto* popup = dynamic_cast<PopupExtension*>(PopupScreen::popup());
    // Failing here names the hotspot, where a null would only crash in the caller. What is
    // returned is whichever popup is current after the release, so close an earlier one before
    // calling.
    if (!popup)
        throw std::runtime_error(std::string("nothing opened from ") + spot);
    return *popup;
}

platform::DisplayObject* HintFixture::hintButton(PopupExtension& popup) { return popup.getChildByName("hintbtn"); }

Runequay::SimpleHintSystem* HintFixture::panel()
{
    return dynamic_cast<Runequay::SimpleHintSystem*>(find(platform.stage(), [](platform::DisplayObject& d) {
        return dynamic_cast<Runequay::SimpleHintSystem*>(&d) != nullptr;
    }));
}

platform::DisplayObject* HintFixture::hudPanel(const platform::Class& cls)
{
    // Compares the class object itself, so an instance of a derived class does not match.
    return find(platform.stage(), [&](platform::DisplayObject& d) { return &d.objectClass() == &cls; });
}

long HintFixture::lineOf(const std::string& prefix) const
{
    // Results of two calls can be compared to tell which line came first, but -1 is smaller than a
    // real index: check that a line exists before relying on its order.
    auto it = std::find_if(traces.lines.begin(), traces.lines.end(),
                           [&](const std::string& l) { return l.starts_with(prefix); });
    return it == traces.lines.end() ? -1 : long(it - traces.lines.begin());
}

} // namespace hinttest
