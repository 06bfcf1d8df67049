/*
 * Tests a game in which wires are dragged between plugs until the required pairs are joined and
 * their lights are on. next() carries the arguments that the view cannot pass when it makes a
 * Wires. After show() the wires are already joined by the game's own set-up, so tests that need a
 * known start rewire it with wire(). They then press, move and release the pointer on the stage
 * and read back the lights, the drawn curves, the sounds playing and the reported results.
 */
#include "engine/Minigames/MinigameFixture.h"
#include "engine/Ventora/helpers/PuzzleFixture.h"
#include "engine/WiresMinigame/Part.h"
#include "engine/WiresMinigame/Wire.h"
#include "engine/WiresMinigame/WiresGame.h"
#include "engine/support/TestGraphics.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using com::quorvane::WiresMinigame::Part;
using com::quorvane::WiresMinigame::Wire;
using com::quorvane::WiresMinigame::WiresGame;
using Lines = std::vector<std::string>;

namespace {

// The same number must give the same class each time, since plugOf() recognises a plug by the
// address of its class. The list holds pointers, so growing it leaves references given out earlier
// valid. Asking an empty list for plug 3 makes 0 to 3.
const platform::Class& plug(unsigned i)
{
    static std::vector<const platform::Class*> made;
    while (made.size() <= i)
        made.push_back(&enginetest::graphicClass("Plug" + std::to_string(made.size()) + "_GD", {"face"}, 0));
    return *made[i];
}
std::vector<const platform::Class*> plugs(unsigned n)
{
    std::vector<const platform::Class*> out;
    for (unsigned i = 0; i < n; ++i)
        out.push_back(&plug(i));
    return out;
}
/// Pairs (0, 1), (2, 3), ... of plug graphics.
std::vector<WiresGame::Solution> pairs(unsigned n)
{
    // Four pairs use plugs 0 to 7, so with the default ten plugs 8 and 9 belong to no pair.
    std::vector<WiresGame::Solution> out;
    for (unsigned j = 0; j < n; ++j)
        out.emplace_back(WiresGame::Alternative{&plug(2 * j), &plug(2 * j + 1)});
    return out;
}
// Entry n is a graphic with n lights, named sol0 onwards. The loop builds the smaller ones first,
// so the list's size is also the number of lights of the next graphic.
const platform::Class& lights(unsigned n)
{
    static std::vector<const platform::Class*> made;
    while (made.size() <= n) {
        std::vector<puzzletest::Part> parts;
        for (unsigned j = 0; j < made.size(); ++j)
            parts.push_back(puzzletest::clip("sol" + std::to_string(j), 2));
        made.push_back(&puzzletest::puzzleGraphic("WiresLights" + std::to_string(made.size()) + "_GD", parts));
    }
    return *made[n];
}
const platform::Class& connectSound()
{
    static const platform::Class& c = minigametest::soundClass("WiresConnect");
    return c;
}
const platform::Class& disconnectSound()
{
    static const platform::Class& c = minigametest::soundClass("WiresDisconnect");
    return c;
}
const platform::Class& winSound()
{
    static const platform::Class& c = minigametest::soundClass("WiresWin");
    return c;
}

// Tests also fill this by position, so the order of the fields matters. The number of pairs is the
// number of wires as well.
struct Next {
    unsigned plugs = 10;
    unsigned pairs = 4;
    unsigned lights = 4;
    platform::Point loc{100, 200};
    platform::Point gap{150, 150};
    platform::Point row{5, 0};
    platform::Point hole{0, 0};
};
Next& next()
{
    static Next n;
    return n;
}

// Adds nothing but the arguments; no start() call is needed here.
class Wires : public WiresGame {
    PLATFORM_CLASS()
public:
    Wires()
        : WiresGame(&lights(next().lights), plugs(next().plugs), next().loc, next().gap, next().row,
                    pairs(next().pairs), next().hole, {connectSound(), disconnectSound(), winSound()})
    {}
};
PLATFORM_DEFINE_CLASS(Wires, "test::Wires", WiresGame::staticClass())

struct Curve {
    platform::Point from, control, to;
};
// Later commands overwrite earlier ones, so this returns the last curve drawn. A wire with nothing
// drawn gives zeros.
Curve drawn(const Wire& wire)
{
    Curve c{};
    for (const auto& command : wire.graphics().commands()) {
        if (const auto* m = std::get_if<platform::Graphics::MoveTo>(&command))
            c.from = {m->x, m->y};
        if (const auto* q = std::get_if<platform::Graphics::CurveTo>(&command)) {
            c.control = {q->controlX, q->controlY};
            c.to = {q->x, q->y};
        }
    }
    return c;
}

struct WiresTest : minigametest::MinigameTest {
    ~WiresTest() override { next() = {}; }

    // Searches by graphic, not by position in the list. A win empties the list and makes this
    // throw, so tests fetch their plugs before the winning move.
    static Part& plugOf(const WiresGame& game, unsigned i)
    {
        for (const auto& p : game.parts())
            if (p->graphicsDesignClass() == &plug(i))
                return p.get();
        throw std::runtime_error("no plug " + std::to_string(i));
    }
    // Frame 1 is a dark light and frame 2 a lit one. The count comes from next(), which must still
    // describe the game being shown.
    static std::vector<int> frames(WiresGame& game)
    {
        std::vector<int> out;
        for (unsigned j = 0; j < next().lights; ++j)
            out.push_back(dynamic_cast<platform::MovieClip&>(*game.getInner("sol" + std::to_string(j))).currentFrame());
        return out;
    }
    /// Rewires the game: wire j between plugs ends[j].
    static void wire(WiresGame& game, std::vector<std::pair<unsigned, unsigned>> ends)
    {
        // Set-up may have joined any of the plugs, so all are freed first; otherwise one left out
        // of ends would still hold its old wire.
        for (const auto& p : game.parts())
            p->setWire(nullptr);
        for (std::size_t j = 0; j < ends.size(); ++j)
            game.wires()[j]->drawParts(plugOf(game, ends[j].first), plugOf(game, ends[j].second));
    }
    // A plug's own x() and y() give its socket, which can lie away from the graphic, so the centre
    // is taken from the bounds.
    static platform::Point centre(const platform::DisplayObject& o)
    {
        platform::Rectangle r = o.getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Leaves the pointer down, so a releaseAt() has to follow.
    void press(const platform::DisplayObject& o)
    {
        platform::Point at = centre(o);
        platform.pointerDown(at.x, at.y);
    }
    // The move comes first so that the wire is already at the target when the pointer goes up.
    void releaseAt(platform::Point at)
    {
        platform.pointerMove(at.x, at.y);
        platform.pointerUp(at.x, at.y);
        platform.advance(17);
    }
    void drag(const platform::DisplayObject& from, const platform::DisplayObject& to)
    {
        press(from);
        releaseAt(centre(to));
    }
};

TEST_F(WiresTest, PlugsStandOnTheGridAndReportTheirSockets)
{
    next() = {16, 4, 4, {405, 315}, {146.05, 85.15}, {4, 0}, {-30, 35}};
    WiresGame& game = show<Wires>();
    ASSERT_EQ(game.parts().size(), 16u);
    const Part& fifth = game.parts()[5].get();
    // Plug 5 stands in column 1, row 1: 405 + 146.05 = 551.05 and 315 + 85.15 = 400.15. The
    // qualified call reads the position on the grid, because Part's x() adds the hole's offset:
    // 551.05 - 30 = 521.05.
    EXPECT_DOUBLE_EQ(fifth.DisplayObject::x(), 551.05);
    EXPECT_DOUBLE_EQ(fifth.DisplayObject::y(), 400.15);
    EXPECT_DOUBLE_EQ(fifth.x(), 521.05);
    EXPECT_DOUBLE_EQ(fifth.y(), 435.15);
    // Four columns of 146.05 make the slack.
    EXPECT_DOUBLE_EQ(Wire::length(), 584.2);
    EXPECT_TRUE(fifth.buttonMode());

    // Column grids run top to bottom first; the slack then comes from the column.
    next() = {6, 1, 1, {10, 20}, {100, 50}, {0, 3}, {0, 0}};
    // Built directly, without the view, as only its geometry is asked for. Place 4 is column 1,
    // row 1, at (10 + 100, 20 + 50), and the slack is 3 * 50 = 150.
    WiresGame columns(&lights(1), plugs(6), next().loc, next().gap, next().row, pairs(1), next().hole);
    EXPECT_EQ(columns.gridPosition(4).x, 110);
    EXPECT_EQ(columns.gridPosition(4).y, 70);
    EXPECT_DOUBLE_EQ(Wire::length(), 150);
}

TEST_F(WiresTest, WiresSagByWhatTheirEndsLackOfTheSlack)
{
    // The length is shared by all wires and set by whichever game was built last, so the test
    // fixes it for itself.
    Wire::setLength(584.2);
    struct Case {
        platform::Point a, b, control;
    };
    // The control point hangs below the higher end by the length less the distance: ends 100 apart
    // give 584.2 - 100 = 484.2, and 300 apart give 284.2. Ends 1000 apart exceed the length, so
    // the sag is 0 and not negative. Across, it is the sum of both x values divided by 1.9.
    for (const Case& c : {Case{{100, 300}, {200, 300}, {300 / 1.9, 300 + 484.2}},
                          Case{{0, 400}, {0, 100}, {0, 100 + 284.2}}, Case{{0, 100}, {1000, 100}, {1000 / 1.9, 100}}}) {
        Wire wire(0xFF0000);
        wire.draw(c.a, c.b);
        Curve curve = drawn(wire);
        EXPECT_EQ(curve.from, c.a);
        EXPECT_EQ(curve.to, c.b);
        EXPECT_NEAR(curve.control.x, c.control.x, 1e-9);
        EXPECT_NEAR(curve.control.y, c.control.y, 1e-9);
        const auto& style = std::get<platform::Graphics::LineStyle>(wire.graphics().commands().at(0));
        EXPECT_EQ(style.thickness, 5);
        EXPECT_EQ(style.color, 0xFF0000u);
        EXPECT_EQ(style.alpha, 0.8);
    }
}

TEST_F(WiresTest, SetUpJoinsFreePlugsInPairColoursAboveThePlugs)
{
    // Five wires have ten ends, so every plug gets one.
    next().plugs = 10;
    next().pairs = 5;
    next().lights = 5;
    WiresGame& game = show<Wires>();
    ASSERT_EQ(game.wires().size(), 5u);
    std::vector<const Part*> held;
    for (std::size_t j = 0; j < 5; ++j) {
        const Wire& w = *game.wires()[j];
        // Only the first four wires take a colour from the list; the fifth is black.
        EXPECT_EQ(w.color(), j < 4 ? WiresGame::COLORS[j] : 0u) << "wire " << j;
        ASSERT_TRUE(w.a() && w.b());
        EXPECT_NE(w.a(), w.b());
        EXPECT_EQ(w.a()->wire(), &w) << j;
        EXPECT_EQ(w.b()->wire(), &w);
        held.push_back(w.a());
        held.push_back(w.b());
        EXPECT_EQ(drawn(w).from, w.a()->socket());
        EXPECT_GT(game.getChildIndex(w), game.getChildIndex(*w.a()));
    }
    // Sorting puts equal plugs side by side, so unique() reaches the end only if no plug appears
    // twice.
    std::sort(held.begin(), held.end());
    EXPECT_EQ(std::unique(held.begin(), held.end()), held.end()) << "one wire to a plug";
}

TEST_F(WiresTest, ARequiredPairJoinedByTheStartShowsItsLight)
{
    // Two plugs can be joined in one way only, so the required pair is complete whatever the
    // set-up draws.
    next().plugs = 2;
    next().pairs = 1;
    next().lights = 1;
    WiresGame& game = show<Wires>();
    EXPECT_EQ(frames(game), std::vector<int>{2});
    EXPECT_EQ(heard->take(), Lines{}) << "set-up does not win";
    EXPECT_EQ(playing(), 0u);
    EXPECT_EQ(game.parts().size(), 2u) << "the plugs still react";
}

TEST_F(WiresTest, TheMoveThatJoinsTheLastPairWinsAtOnceAndBreakingAPairDimsItsLight)
{
    WiresGame& game = show<Wires>();
    // Three pairs are joined, and the fourth wire runs from 6 to 8 where 6 to 7 is required. Plugs
    // 7 and 9 are free.
    wire(game, {{0, 1}, {2, 3}, {4, 5}, {6, 8}});
    Part& ninth = plugOf(game, 8);
    Part& seventh = plugOf(game, 7);
    Part& first = plugOf(game, 1);
    Part& tenth = plugOf(game, 9);

    // The names follow no single count: first is plug 1, seventh is 7, ninth is 8 and tenth is 9.
    // Moving the end from plug 1 to 9 breaks pair 0, so light 0 goes out.
    drag(first, tenth);
    EXPECT_EQ(frames(game), (std::vector<int>{1, 2, 2, 1}));
    EXPECT_EQ(first.wire(), nullptr);
    EXPECT_EQ(tenth.wire(), &game.wires()[0].get());
    EXPECT_EQ(drawn(*game.wires()[0]).to, tenth.socket());
    EXPECT_EQ(playing(), 2u) << "unplug and plug";
    drag(tenth, first);
    EXPECT_EQ(frames(game), (std::vector<int>{2, 2, 2, 1}));
    drag(first, tenth);
    EXPECT_EQ(frames(game), (std::vector<int>{1, 2, 2, 1})) << "a broken pair goes dark";
    drag(tenth, first);
    EXPECT_EQ(frames(game), (std::vector<int>{2, 2, 2, 1}));

    // Lets the 5 second sounds of the earlier drags end, so that only those of the winning move
    // are counted.
    platform.advance(6000);
    heard->take();
    // Moves the fourth wire's end from 8 to 7, which completes the last pair. The result is there
    // right after the drag, with no second of waiting.
    drag(ninth, seventh);
    EXPECT_EQ(frames(game), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(heard->take(), Lines{"helper_done 0"});
    EXPECT_EQ(playing(), 3u) << "unplug, plug and win";
    EXPECT_TRUE(game.parts().empty());
    EXPECT_FALSE(game.isSolved());

    drag(seventh, ninth);
    EXPECT_EQ(seventh.wire(), &game.wires()[3].get()) << "released plugs no longer react";
}

TEST_F(WiresTest, ADragThatEndsAnywhereButAFreePlugPutsTheWireBackSilently)
{
    WiresGame& game = show<Wires>();
    wire(game, {{0, 1}, {2, 3}, {4, 5}, {6, 8}});
    Part& first = plugOf(game, 1);
    const Wire& w = *game.wires()[0];

    press(first);
    EXPECT_EQ(game.selected(), &first);
    EXPECT_EQ(first.wire(), nullptr);
    platform.pointerMove(400, 100);
    // The loose end hangs below the pointer: 100 * 1.05 + 10 = 115.
    EXPECT_EQ(drawn(w).to, (platform::Point{400, 100 * 1.05 + 10})) << "follows the pointer";
    EXPECT_EQ(drawn(w).from, plugOf(game, 0).socket());
    // In design coordinates, as the popup layer scales the view.
    com::quorvane::display::View::setResizeViewRatio({0.5, 0.5});
    com::quorvane::display::View::setResizeViewOffset(20);
    platform.pointerMove(400, 100);
    // Halved by the ratio, x is 200, and y is 52.5 + 10 + 10 = 72.5.
    EXPECT_EQ(drawn(w).to, (platform::Point{200, 100 * 0.5 * 1.05 + 20 * 0.5 + 10}));
    // These settings belong to the View class, not to one view, so leaving them changed would
    // affect later tests.
    com::quorvane::display::View::setResizeViewRatio({1, 1});
    com::quorvane::display::View::setResizeViewOffset(0);
    releaseAt({400, 100});
    EXPECT_EQ(first.wire(), &w);
    EXPECT_EQ(drawn(w).to, first.socket());
    EXPECT_EQ(playing(), 1u) << "only the unplug";

    // Plug 2 holds the second wire, so the end returns to plug 1 and only one more unplug sound is
    // added.
    drag(first, plugOf(game, 2));
    EXPECT_EQ(first.wire(), &w);
    EXPECT_EQ(plugOf(game, 2).wire(), &game.wires()[1].get());
    EXPECT_EQ(playing(), 2u);

    // Its own plug counts as free while the wire is in hand, so this is a proper connection and
    // plays both sounds.
    drag(first, first);
    EXPECT_EQ(first.wire(), &w);
    EXPECT_EQ(playing(), 4u) << "back on its own plug: unplug and plug";
    EXPECT_EQ(frames(game), (std::vector<int>{2, 2, 2, 1}));

    press(plugOf(game, 7));
    EXPECT_EQ(game.selected(), nullptr) << "a plug without a wire does nothing";
    releaseAt(centre(plugOf(game, 7)));
}

TEST_F(WiresTest, ADragEndsWithThePopup)
{
    struct Case {
        const char* name;
        void (*end)(WiresTest&, WiresGame&);
    };
    // Both ways of ending happen in mid-drag, with the pointer still down.
    for (const Case& c : {Case{"unloaded", [](WiresTest&t, WiresGame&) { t.view->unloadScreen(); }},
                          Case{"destroyed", [](WiresTest&, WiresGame&g) { g.destroy(); }}}) {
        WiresGame& game = show<Wires>();
        wire(game, {{0, 1}, {2, 3}, {4, 5}, {6, 8}});
        Part& first = plugOf(game, 1);
        Part& tenth = plugOf(game, 9);
        const platform::Point free = centre(tenth);
        press(first);
        c.end(*this, game);
        EXPECT_EQ(first.wire(), &game.wires()[0].get()) << c.name;
        EXPECT_EQ(game.selected(), nullptr) << c.name;
        // The pointer goes up over a free plug, which would take the wire if the drag were still
        // alive.
        releaseAt(free);
        EXPECT_EQ(first.wire(), &game.wires()[0].get()) << c.name;
        EXPECT_EQ(tenth.wire(), nullptr) << c.name;
        EXPECT_EQ(drawn(*game.wires()[0]).to, first.socket()) << c.name;
        // An unloaded popup stays with the view, so it is removed to make the next round build a
        // new one.
        view->removeScreen(&Wires::staticClass());
    }
}

TEST_F(WiresTest, AMissingLightIsRefusedAtSetUp)
{
    // The second pair needs a light named sol1, and the graphic has only sol0. The exception type
    // matters: show() itself throws a runtime_error, which would not match.
    next().lights = 1;
    next().pairs = 2;
    EXPECT_THROW(show<Wires>(), std::logic_error);
}

} // namespace
