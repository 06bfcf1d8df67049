/*
 * Draws the popups' graphics and sets up six puzzles by passing a name, a graphic and a solution
 * to the engine's puzzle classes through Solvable. The name given first must match the entry in
 * puzzles(), because it identifies the solved puzzle to the quay and in the save. The solvers in
 * the play-through test repeat these codes and solutions, so the two have to change together.
 */
#include "Popups.h"

#include "support/Drawn.h"

#include "engine/display/events/ScreenEvent.h"

namespace fixturegame {

using testsupport::box;
using testsupport::clip;
using testsupport::drawn;
using testsupport::drawnClip;
using testsupport::holder;
using testsupport::Part;
using testsupport::text;

using com::quorvane::display::events::ScreenEvent;
using com::quorvane::Ventora::helpers::Code;
using com::quorvane::Ventora::helpers::CoderNew;
using com::quorvane::Ventora::helpers::OrderPuzzleNew;
using com::quorvane::Ventora::helpers::Padlock;
using SwapGame = com::quorvane::SwitchPuzzleMinigame::SwitchPuzzleGame;
using RotationGame = com::quorvane::SquareRotationMinigame::SquareRotationGame;
using com::quorvane::WiresMinigame::WiresGame;

namespace {

constexpr double W = 1280, H = 720;
constexpr uint32_t SEA = 0x1E3A5F;

// Shared by the frame and by the popups that are not framed (keypad, order and wires), which must
// bring their own button. The lock, swap and rotation popups rely on the frame's.
Part closeButton() { return box("closebtn", {1180, 20, 80, 80}, 0xB03030); }

const platform::Class& keypadGraphic()
{
    std::vector<Part> parts{text("txt", {440, 250, 400, 60}), closeButton()};
    // Keys 56 wide every 64 leave gaps of 8: btn0 starts at 330 and btn9 at 330 + 9 * 64 = 906.
    for (int i = 0; i < 10; ++i)
        parts.push_back(box("btn" + std::to_string(i), {330 + i * 64.0, 400, 56, 56}));
    return drawn("fixture::Keypad_GD", W, H, SEA, parts);
}

const platform::Class& lockGraphic()
{
    std::vector<Part> parts;
    for (int i = 0; i < 3; ++i)
        parts.push_back(holder("txt" + std::to_string(i), {500 + i * 100.0, 320, 80, 80}));
    // Colour 0 leaves the background undrawn, so the popup frame shows behind the wheels.
    return drawn("fixture::Lock_GD", W, H, 0, parts);
}

const platform::Class& orderGraphic()
{
    std::vector<Part> parts{closeButton()};
    // Three frames per button, because the solution in Order uses frames 1 to 3.
    for (int i = 0; i < 3; ++i)
        parts.push_back(clip("btn" + std::to_string(i), {470 + i * 120.0, 300, 100, 100}, 3));
    return drawn("fixture::Order_GD", W, H, SEA, parts);
}

/// Four quarters of distinct colours, so that each piece shows where it belongs.
const platform::Class& pictureGraphic()
{
    // Quarters of 100 by 100 make two columns and two rows, the 4 pieces that Swap and Rotation
    // ask for.
    return drawn("fixture::Picture_GD", 200, 200, 0x000000,
                 {box("nw", {0, 0, 100, 100}, 0xE0A030), box("ne", {100, 0, 100, 100}, 0x30A050),
                  box("sw", {0, 100, 100, 100}, 0x3060C0), box("se", {100, 100, 100, 100}, 0xC04080)});
}

const platform::Class& wiresGraphic()
{
    return drawn(
        "fixture::Wires_GD", W, H, SEA,
        {closeButton(), clip("sol0", {60, 60, 40, 40}, 2, 0x404040), clip("sol1", {60, 120, 40, 40}, 2, 0x404040)});
}

} // namespace

const platform::Class& frameGraphic() { return drawn("fixture::Frame_GD", W, H, 0x2A2A3A, {closeButton()}); }

Keypad::Keypad()
    : Solvable("keypad", &keypadGraphic(), Code::Sounds{}, Code::createCoderSettings(std::nullopt, std::string("2468")))
{}

// One digit for each of the three wheels that lockGraphic() draws.
Lock::Lock()
    : Solvable("lock", &lockGraphic(), Code::Sounds{}, Code::createCoderSettings(std::nullopt, std::string("407")))
{}

// Pairs of button and frame: button 0 on frame 2, button 1 on frame 3, button 2 on frame 1.
Order::Order() : Solvable("order", &orderGraphic(), OrderPuzzleNew::Solution{{0, 2}, {1, 3}, {2, 1}}, 3u) {}

// The 200 by 200 picture at 540, 260 is centred on the 1280 by 720 design: 540 + 100 = 640 and 260
// + 100 = 360.
Swap::Swap()
    : Solvable("swap", nullptr, pictureGraphic(), 4u, platform::Point{100, 100}, platform::Point{2, 0},
               platform::Point{540, 260})
{
    // The listener is added in the constructor so that it is in place when CREATE arrives, and
    // start() waits until then.
    addEventListener(ScreenEvent::CREATE, this, [this](platform::Event&) { start(); });
}

Rotation::Rotation()
    : Solvable("rotation", nullptr, pictureGraphic(), 4u, platform::Point{100, 100}, platform::Point{2, 0},
               platform::Point{540, 260})
{
    addEventListener(ScreenEvent::CREATE, this, [this](platform::Event&) { start(); });
}

const platform::Class& Wires::plug(int i)
{
    // The index must be 0 to 5, the entries of this table.
    static constexpr uint32_t colours[] = {0xD04040, 0xD08080, 0x40D040, 0x80D080, 0x808080, 0xA0A0A0};
    return drawn("fixture::Plug" + std::to_string(i) + "_GD", 50, 50, colours[i]);
}

// Plugs 0 and 1 belong together, as do 2 and 3; plugs 4 and 5 are in no solution. The last point,
// 25, 25, is the middle of a 50 by 50 plug.
Wires::Wires()
    : Solvable("wires", &wiresGraphic(),
               std::vector<const platform::Class*>{&plug(0), &plug(1), &plug(2), &plug(3), &plug(4), &plug(5)},
               platform::Point{440, 250}, platform::Point{200, 150}, platform::Point{3, 0},
               std::vector<WiresGame::Solution>{WiresGame::Alternative{&plug(0), &plug(1)},
                                                WiresGame::Alternative{&plug(2), &plug(3)}},
               platform::Point{25, 25})
{}

// The base named for each class is the engine's puzzle class, not the Solvable layer between them.
PLATFORM_DEFINE_CLASS(Keypad, "fixture::Keypad", CoderNew::staticClass())
PLATFORM_DEFINE_CLASS(Lock, "fixture::Lock", Padlock::staticClass())
PLATFORM_DEFINE_CLASS(Order, "fixture::Order", OrderPuzzleNew::staticClass())
PLATFORM_DEFINE_CLASS(Swap, "fixture::Swap", SwapGame::staticClass())
PLATFORM_DEFINE_CLASS(Rotation, "fixture::Rotation", RotationGame::staticClass())
PLATFORM_DEFINE_CLASS(Wires, "fixture::Wires", WiresGame::staticClass())

} // namespace fixturegame
