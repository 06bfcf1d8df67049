// The fixture game played by taps on a headless screen, as a player would play it, at three
// shapes of screen: from the menu into the quay, every puzzle solved, a restart from the save
// file, and a confirmed reset back to the menu.

#include "Game.h"
#include "Popups.h"

#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/display/Hud.h"
#include "engine/display/View.h"
#include "engine/support/TempAssetDir.h"
#include "engine/utils/SaveSystem.h"
#include "platform/runtime/Fixture.h"
#include "platform/runtime/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

using com::quorvane::display::View;
using com::quorvane::utils::SaveSystem;
using com::quorvane::Ventora::PopupScreen;
using fixturegame::Harbour;
using fixturegame::Progress;
using fixturegame::Quay;
using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Rectangle;

namespace {

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct Shape {
    const char* name;
    int width, height;
};

/// The first visible object of that name below `root`, depth first.
DisplayObject* findNamed(DisplayObject& root, const std::string& name)
{
    // An object that has the name but is hidden is passed over, and the search goes on among its
    // children.
    if (root.name() == name && root.visible())
        return &root;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&root))
        for (std::size_t i = 0; i < c->numChildren(); ++i)
            if (DisplayObject* found = findNamed(c->getChildAt(i), name))
                return found;
    return nullptr;
}

DisplayObject& named(DisplayObject& root, const std::string& name)
{
    DisplayObject* found = findNamed(root, name);
    // Throwing fails the test with the missing name in the message, where a null pointer would
    // crash it.
    if (!found)
        throw std::runtime_error("nothing named '" + name + "' is shown in " + root.toString());
    return *found;
}

platform::Point centre(const DisplayObject& o)
{
    // These bounds are used as screen coordinates: drag() passes the centre on to pointerDown, and
    // checkLinedUp compares such bounds with the screen size.
    Rectangle r = o.getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

/// One launch of the game: a headless screen of the shape, the storage folder given, the
/// application on the stage. Taps go through the platform's hit testing.
class Launch {
public:
    // The platform is built first because everything after it works on the current platform.
    // Classes are registered before the application is made, and the short advance lets its
    // start-up events run before a test looks for the menu.
    Launch(const std::filesystem::path& storage, Shape shape) : p(options(storage, shape), Screen::Headless)
    {
        fixturegame::registerClasses();
        app = platform::make<Harbour>();
        p.stage().addChild(*app);
        p.advance(100);
    }
    // Takes the game down while the platform still exists: off the stage, end the game, drop the
    // reference, then a second of time for delayed work to finish. The test compares live object
    // counts right after this, so anything still held would show up there.
    ~Launch()
    {
        if (app->parent())
            p.stage().removeChild(*app);
        app->engine()->endGame();
        app = nullptr;
        p.advance(1000);
    }

    void tap(DisplayObject& target) { platform::testing::tap(p, target); }
    void tapNamed(DisplayObject& root, const std::string& name, int times = 1)
    {
        // The name is looked up again for each tap, as the previous tap may have changed what is
        // shown.
        for (int i = 0; i < times; ++i)
            tap(named(root, name));
    }
    // Goes through the midpoint with 17 ms, about one frame at 60 Hz, between steps, so the game
    // sees a movement and not a jump. From x 100 to x 300 the pointer is seen at 100, 200 and 300
    // before the release.
    void drag(const DisplayObject& from, const DisplayObject& to)
    {
        platform::Point a = centre(from), b = centre(to);
        p.pointerDown(a.x, a.y);
        p.advance(17);
        p.pointerMove((a.x + b.x) / 2, (a.y + b.y) / 2);
        p.advance(17);
        p.pointerMove(b.x, b.y);
        p.pointerUp(b.x, b.y);
        p.advance(17);
    }

    /// The menu: the application's child once the engine view has moved above the GPU layer.
    [[nodiscard]] fixturegame::Menu* menu() const
    {
        // Looks at direct children only and returns null once the menu has gone, which is how the
        // tests tell the two states apart.
        for (std::size_t i = 0; i < app->numChildren(); ++i)
            if (auto* m = dynamic_cast<fixturegame::Menu*>(&app->getChildAt(i)))
                return m;
        return nullptr;
    }
    // Null when there is no current screen or when it is not a Quay.
    [[nodiscard]] Quay* quay() const { return dynamic_cast<Quay*>(View::currentScreen()); }
    void play()
    {
        ASSERT_NE(menu(), nullptr);
        tapNamed(*menu(), "playbtn");
        p.advance(600); // the GPU layer starts, and the menu leaves 550 ms after Play
        ASSERT_NE(quay(), nullptr) << "Play shows the quay";
    }

    using Screen = platform::Platform::Screen;
    // Declared before app, so it is built first and destroyed last.
    platform::Platform p;
    platform::RefPtr<Harbour> app;

private:
    // Static because it runs while p is being initialised, before the other members exist. Two
    // launches given the same folder share a save file.
    static platform::Options options(const std::filesystem::path& storage, Shape shape)
    {
        platform::Options o = platform::testing::fixtureOptions(shape.width, shape.height);
        o.dataDir = storage.string();
        return o;
    }
};

const fixturegame::Puzzle& puzzle(const std::string& name)
{
    // The result is dereferenced unchecked, so the name must be one from puzzles().
    return *std::find_if(fixturegame::puzzles().begin(), fixturegame::puzzles().end(),
                         [&](const fixturegame::Puzzle& p) { return p.name == name; });
}

/// Two rectangles that agree to a pixel.
::testing::AssertionResult sameRect(const Rectangle& a, const Rectangle& b)
{
    // The limit is strict: a difference of 0.9 passes and one of exactly 1 fails.
    bool near = std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
                std::abs(a.height - b.height) < 1;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << ") against (" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                         << ")";
}

void solveKeypad(Launch& s, DisplayObject& popup)
{
    // Types 2468, the code given to Keypad.
    for (const char* key : {"btn2", "btn4", "btn6", "btn8"})
        s.tapNamed(popup, key);
}

void solveLock(Launch& s, DisplayObject& popup)
{
    // The lock's code is 407. The wheels start at 0 and a tap adds one, so the first needs 4 taps,
    // the middle none and the last 7.
    s.tapNamed(popup, "txt0", 4);
    s.tapNamed(popup, "txt2", 7);
}

void solveOrder(Launch& s, DisplayObject& popup)
{
    // The solution wants button 0 on frame 2, button 1 on frame 3 and button 2 on frame 1. From
    // frame 1 that takes one tap, two taps and none.
    s.tapNamed(popup, "btn0", 1);
    s.tapNamed(popup, "btn1", 2);
}

void solveSwap(Launch& s, DisplayObject& popup)
{
    auto& game = dynamic_cast<fixturegame::Swap&>(popup);
    // Settles one place at a time by swapping in the piece that belongs there; places already
    // settled are not touched again. With pieces 2, 0, 1, 3 on the places, the first swap gives 0,
    // 2, 1, 3 and the second 0, 1, 2, 3, and the last two places are skipped.
    for (unsigned place = 0; place < 4; ++place) {
        auto pieces = game.parts();
        auto at =
            std::find_if(pieces.begin(), pieces.end(), [&](auto& piece) { return piece->currentIndex() == place; });
        auto wanted =
            std::find_if(pieces.begin(), pieces.end(), [&](auto& piece) { return piece->solvedIndex() == place; });
        if (at == wanted)
            continue;
        s.tap(**at);
        s.tap(**wanted);
    }
    s.p.advance(1100); // the win is announced a second later
}

void solveRotation(Launch& s, DisplayObject& popup)
{
    auto& game = dynamic_cast<fixturegame::Rotation&>(popup);
    auto pieces = game.parts();
    for (auto& piece : pieces)
        for (unsigned turns = (4 - piece->turn()) % 4; turns > 0; --turns)
            s.tap(*piece);
    s.p.advance(1100);
}

/// Joins plug 0 with plug 1 and plug 2 with plug 3 by dragging wire ends, as a player would:
/// give the first plug of a pair a wire, free the second, then carry the wire's far end there.
void solveWires(Launch& s, DisplayObject& popup)
{
    using com::quorvane::WiresMinigame::Part;
    using com::quorvane::WiresMinigame::Wire;
    auto& game = dynamic_cast<fixturegame::Wires&>(popup);
    // Tells plugs apart by the address of their graphic's class, since their position in parts()
    // need not match their number.
    auto plugOf = [&](int i) -> Part& {
        for (auto& plug : game.parts())
            if (&plug->raw()->objectClass() == &fixturegame::Wires::plug(i))
                return *plug;
        throw std::runtime_error("no plug " + std::to_string(i));
    };
    // A plug to park a wire end on. Both plugs of the pair are excluded, or the parked end would
    // block the pair again.
    auto freePlug = [&](const Part& a, const Part& b) -> Part& {
        for (auto& plug : game.parts())
            if (!plug->wire() && &plug.get() != &a && &plug.get() != &b)
                return *plug;
        throw std::runtime_error("no free plug");
    };
    // Wires that already join a pair; taking one of these as a spare would undo that pair.
    std::vector<const Wire*> joined;
    int moves = 0;
    auto move = [&](Part& from, Part& to) {
        s.drag(from, to);
        ++moves;
    };
    // Example: wires run 0-2 and 1-4. For the first pair, plug 1 is freed by moving its end to 3,
    // then the end at 2 goes to 1. Now 0-1 is joined and the other wire runs 3-4. For the second
    // pair, x becomes 3 as it has the wire, and the end at 4 goes to 2: three drags in all.
    for (auto [first, second] : {std::pair{0, 1}, std::pair{2, 3}}) {
        Part* x = &plugOf(first);
        Part* y = &plugOf(second);
        // Starting from the plug that has a wire saves fetching a spare one.
        if (!x->wire() && y->wire())
            std::swap(x, y);
        if (!x->wire()) {
            auto spare = std::find_if(game.wires().begin(), game.wires().end(), [&](auto& w) {
                return std::find(joined.begin(), joined.end(), &w.get()) == joined.end();
            });
            move(*(*spare)->a(), *x);
        }
        Wire* wire = x->wire();
        // If the far end is on y already, the pair is joined and needs no drag.
        Part* far = wire->opposite(*x);
        if (far != y) {
            if (y->wire())
                move(*y, freePlug(*x, *y));
            move(*far, *y);
        }
        joined.push_back(wire);
    }
    if (moves == 0) // joined from the start: putting one end back is what judges
        s.drag(plugOf(0), plugOf(0));
}

using Solver = void (*)(Launch&, DisplayObject&);

// Keyed by the names in puzzles(). solve() uses at(), which throws for a puzzle without a solver.
const std::map<std::string, Solver>& solvers()
{
    static const std::map<std::string, Solver> all{{"keypad", solveKeypad},     {"lock", solveLock},
                                                   {"order", solveOrder},       {"swap", solveSwap},
                                                   {"rotation", solveRotation}, {"wires", solveWires}};
    return all;
}

class PlayThrough : public ::testing::TestWithParam<Shape> {
protected:
    // Each test gets its own fixture, so every shape starts without a save, while the two launches
    // inside one test share this folder.
    enginetest::TempAssetDir storage;

    /// Opens the puzzle from its hotspot, checks that it lines up with the quay, solves it and
    /// checks that it closed and the hotspot shows it solved.
    void solve(Launch& s, const std::string& name)
    {
        SCOPED_TRACE(name);
        Quay& quay = *s.quay();
        const fixturegame::Puzzle& p = puzzle(name);
        const platform::Class& spot = fixturegame::spotGraphic(p);
        ASSERT_NE(quay.getItem(&spot), nullptr) << "still to solve";
        // The same graphic class finds the hotspot as a use item before solving and as an actor
        // afterwards.
        s.tap(*quay.getItem(&spot));
        com::quorvane::display::Screen* popup = PopupScreen::popup();
        ASSERT_NE(popup, nullptr) << "the hotspot opens its popup";
        ASSERT_EQ(&popup->objectClass(), &p.popup());
        auto* layer = dynamic_cast<PopupScreen*>(popup->parent());
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(sameRect(layer->getBounds(nullptr), quay.getBounds(nullptr))) << "the popup covers the quay";

        solvers().at(name)(s, *popup);

        EXPECT_EQ(PopupScreen::popup(), nullptr) << "a solved puzzle closes itself";
        EXPECT_EQ(layer->parent(), nullptr);
        EXPECT_EQ(quay.getItem(&spot), nullptr);
        ASSERT_NE(quay.getActor(&spot), nullptr);
        EXPECT_EQ(quay.getActor(&spot)->currentFrame(), 2u) << "the hotspot shows it solved";
        EXPECT_TRUE(Progress::solved().contains(name));
    }

    /// The quay spans the screen's width and is centred on its height; the HUD's button shows.
    void checkLinedUp(Launch& s)
    {
        Shape shape = GetParam();
        Rectangle room = s.quay()->getBounds(nullptr);
        EXPECT_NEAR(room.x, 0, 1);
        EXPECT_NEAR(room.width, shape.width, 1);
        // The quay keeps 1280 by 720 proportions at full width. On 1024 by 768 it is 576 high with
        // 96 free above and below; on 2400 by 1080 it is 1350 high and runs 135 past both edges.
        // That is why the HUD button is checked against the screen itself.
        EXPECT_NEAR(room.height, shape.width * 720.0 / 1280.0, 1);
        EXPECT_NEAR(room.y + room.height / 2, shape.height / 2.0, 1);
        com::quorvane::display::Hud* hud = s.app->hud();
        ASSERT_NE(hud, nullptr);
        Rectangle open = named(*hud, "openbtn").getBounds(nullptr);
        EXPECT_TRUE(open.x >= 0 && open.y >= 0 && open.x + open.width <= shape.width &&
                    open.y + open.height <= shape.height)
            << "the menu button is on the screen";
    }
};

} // namespace

TEST_P(PlayThrough, FromTheMenuThroughEveryPuzzleAndBackAfterAReset)
{
    // Taken before the first launch. Each Launch sits in its own block so that it is destroyed
    // before the count is compared.
    std::size_t objectsBefore = platform::Object::liveCount();
    std::filesystem::path save;
    {
        Launch s(storage.path(), GetParam());
        s.play();
        checkLinedUp(s);
        for (const char* name : {"keypad", "lock", "order"})
            solve(s, name);
        // Kept outside the block because the second launch uses the path to check that the reset
        // deleted the file.
        save = SaveSystem::filePath();
        EXPECT_TRUE(std::filesystem::exists(save)) << "each solve is saved";
    }
    EXPECT_EQ(platform::Object::liveCount(), objectsBefore) << "nothing outlives the first launch";

    {
        // A new platform on the same folder, so the solved puzzles can only come from the file.
        Launch s(storage.path(), GetParam());
        s.play();
        Quay& quay = *s.quay();
        for (const char* name : {"keypad", "lock", "order"}) {
            const platform::Class& spot = fixturegame::spotGraphic(puzzle(name));
            EXPECT_EQ(quay.getItem(&spot), nullptr) << name << " is solved from the save";
            ASSERT_NE(quay.getActor(&spot), nullptr);
            EXPECT_EQ(quay.getActor(&spot)->currentFrame(), 2u);
        }
        for (const char* name : {"swap", "rotation", "wires"})
            solve(s, name);
        EXPECT_EQ(quay.getActor(&fixturegame::doorGraphic())->currentFrame(), 2u) << "the door opens";
        checkLinedUp(s);

        com::quorvane::display::Hud* hud = s.app->hud();
        s.tapNamed(*hud, "openbtn");
        s.tapNamed(s.p.stage(), "resetbtn"); // the panel shows above the GPU layer, out of the HUD
        s.tapNamed(s.p.stage(), "confirmbtn");
        s.p.advance(100);
        EXPECT_NE(s.menu(), nullptr) << "back at the menu";
        EXPECT_EQ(s.quay(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(save)) << "the reset deletes the save file";

        // Plays again within the same launch. Deleting the file would not be enough here: the
        // hotspot is back only if the set in memory was cleared too.
        s.play();
        EXPECT_NE(s.quay()->getItem(&fixturegame::spotGraphic(puzzle("keypad"))), nullptr) << "a fresh start";
        EXPECT_TRUE(Progress::solved().empty());
    }
    EXPECT_EQ(platform::Object::liveCount(), objectsBefore) << "nothing outlives the second launch";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayThrough,
                         ::testing::Values(Shape{"FourByThree", 1024, 768}, Shape{"SixteenByNine", 1280, 720},
                                           Shape{"TwentyByNine", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });
