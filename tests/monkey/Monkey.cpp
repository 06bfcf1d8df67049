/*
 * Plays random but repeatable input into a running game and throws a Fault at the first broken
 * rule. run() starts the game on an emptied storage folder, then alternates act(), which picks one
 * weighted action, with check(), which looks at errors, the diamonds and the save file. Nearly all
 * actions let game time pass through wait(), which also compares the diamonds with the last
 * accepted count in _diamonds. At intervals and once at the end, playOn() puts settings back and
 * finds its way into a started game. The choices draw from one seeded generator, so adding or
 * removing a draw shifts the later choices of the same seed.
 */
#include "Monkey.h"

#include "engine/Ventora/PopupScreen.h"
#include "engine/display/View.h"
#include "engine/utils/SaveSystem.h"
#include "game/keypad/Keypad.h"
#include "game/registry/ENUM.h"
#include "game/registry/LevelTable.h"
#include "game/screens/ShopTable.h"
#include "platform/assets/AssetManager.h"
#include "platform/core/Class.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/GraphicLibrary.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/services/BillingSandbox.h"
#include "platform/services/GameServicesSandbox.h"
#include "platform/services/Mediation.h"
#include "platform/services/MediationSandbox.h"
#include "platform/services/NetworkInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace monkey {

namespace fs = std::filesystem;
using platform::DisplayObject;
using Runequay::ENUM;

namespace {

constexpr std::size_t LOG_LINES = 200;
/// How often, in actions, the monkey lets go to see that the game still plays on.
constexpr std::size_t PLAY_ON_EVERY = 2500;

// Walks up through the parents, because an object that is itself visible still does not show when
// something above it is hidden or fully transparent.
bool shown(const DisplayObject& object)
{
    for (const DisplayObject* at = &object; at; at = at->parent())
        if (!at->visible() || at->alpha() <= 0)
            return false;
    return true;
}

/// Everything shown below `root` that answers a finger.
void tappable(const DisplayObject& root, std::vector<const DisplayObject*>& found)
{
    // A hidden object cuts off its whole subtree here, so the objects further down need no look
    // back up at their parents.
    if (!root.visible() || root.alpha() <= 0)
        return;
    auto* interactive = dynamic_cast<const platform::InteractiveObject*>(&root);
    if (interactive && interactive->mouseEnabled() &&
        (root.hasEventListener("click") || root.hasEventListener("mouseDown") || root.hasEventListener("mouseUp"))) {
        // An object without an area is left out: tapSomething() picks its point inside these
        // bounds and passes it on as the pointer position.
        platform::Rectangle r = root.getBounds(nullptr);
        if (r.width > 0 && r.height > 0)
            found.push_back(&root);
    }
    if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
        for (std::size_t i = 0; i < container->numChildren(); ++i)
            tappable(container->getChildAt(i), found);
}

// Names an object for the log and the fault message; the class name stands in when the object has
// no name of its own.
std::string label(const DisplayObject& object)
{
    return object.name().empty() ? std::string(object.objectClass().simpleName()) : object.name();
}

/// What takes a finger now: the system's sheets are modal, so while one shows only it does.
std::vector<const DisplayObject*> takingTaps(platform::Platform& p)
{
    std::vector<const DisplayObject*> found;
    // The system's stage is searched first and the game's stage only when that search finds
    // nothing, which is what makes the sheets modal for the monkey.
    tappable(p.systemStage(), found);
    if (found.empty())
        tappable(p.stage(), found);
    return found;
}

/// The changes of the diamonds the game may make on its own: a paid assist, a video's reward,
/// a win's reward, a pack bought.
bool oneChange(long delta)
{
    // The price is cast to long before it is negated, which keeps the result negative even for an
    // unsigned constant.
    if (delta == -static_cast<long>(ENUM::PRICE_HINT) || delta == ENUM::DIAMONDS_PER_AD_MIDGAME ||
        delta == ENUM::DIAMONDS_PER_AD_POSTLEVEL || (delta >= 1 && delta <= 5))
        return true;
    return std::ranges::any_of(Runequay::screens::ShopTable::PRODUCTS,
                               [&](const auto& row) { return delta == static_cast<long>(row.desc); });
}

// Accepts no change, one allowed change, or the sum of two, since two can fall between two looks
// at the count. A gain of 7, for example, passes as 2 and 5, each of which is a win's reward.
bool fewChanges(long delta)
{
    if (delta == 0 || oneChange(delta))
        return true;
    // Tries each value as the first of the two changes and tests the remainder as the second. A
    // pair is found as long as one of its two changes lies in this range, so a new price or pack
    // beyond it may need wider bounds.
    for (long first = -30; first <= 3000; ++first)
        if (first != 0 && oneChange(first) && oneChange(delta - first))
            return true;
    return false;
}

/// Whether the room after this one has its art: a level not drawn yet stops the game, which is
/// not the monkey's to find.
bool nextIsDrawn(const Runequay::LevelRow& row)
{
    const auto rows = Runequay::LevelTable::rows();
    // The index comes from pointer subtraction, so `row` must be an element of the table itself
    // and not a copy. For the third row the difference is 2 and the next index 3.
    const auto next = static_cast<std::size_t>(&row - rows.data()) + 1;
    // The last row has no successor and counts as drawn; the size test must come first, as it
    // keeps rows[next] within the table.
    return next >= rows.size() || platform::Platform::current().graphics().has(rows[next].sceneGraphic());
}

/// Screen sizes of phones held either way, and a desktop window.
constexpr std::array<std::pair<int, int>, 6> SIZES{
    {{1280, 720}, {720, 1280}, {1600, 720}, {720, 1600}, {1024, 768}, {800, 600}}};

} // namespace

// The generator is seeded from _spell, not from the parameter, which has been moved from by then.
// This relies on _spell being declared before _random in the class.
Monkey::Monkey(Spell spell) : _spell(std::move(spell)), _random(_spell.seed) {}

void Monkey::note(std::string line)
{
    // At the limit the oldest line goes before the new one is added, so the log never holds more
    // than 200 lines.
    if (_log.size() == LOG_LINES)
        _log.erase(_log.begin());
    _log.push_back(std::to_string(_done) + ": " + std::move(line));
    if (_spell.echo)
        *_spell.echo << _log.back() << " [level " << ENUM::currentLevel() << ", " << ENUM::diamonds() << " diamonds]\n";
}

double Monkey::uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(_random); }

// Gives an index from 0 to n - 1. n must not be 0, where n - 1 would wrap to the largest value;
// callers test for an empty list first.
std::size_t Monkey::below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(_random); }

void Monkey::fail(const std::string& what) const
{
    std::string message = "The monkey of seed " + std::to_string(_spell.seed) + " on " +
                          std::string(platform::deviceKindName(_spell.device)) + ", at action " +
                          std::to_string(_done) + ": " + what + "\nWhat takes a tap now:";
    // The player is absent when starting the game is what failed, and then there is no stage to
    // search.
    if (_player)
        for (const DisplayObject* object : takingTaps(_player->platform()))
            message += " " + label(*object);
    message += "\nIts last actions:";
    for (const std::string& line : _log)
        message += "\n  " + line;
    throw Fault(message);
}

void Monkey::run()
{
    // Without this a save left by an earlier run would change the starting state, and the same
    // seed would no longer lead to the same play.
    fs::remove_all(_spell.storage);
    fs::create_directories(_spell.storage);
    platform::Options options;
    options.device = _spell.device;
    options.dataDir = _spell.storage.string();
    options.assetsDir = _spell.assets.string();
    options.seed = _spell.seed;
    try {
        _player.emplace(options);
        // The starting count is the base for the first comparison; left at 0, the diamonds a new
        // game begins with would look like a gain.
        _diamonds = ENUM::diamonds();
        for (_done = 0; _done < _spell.actions; ++_done) {
            act();
            check();
            // Counts finished actions, hence the + 1: with 5000 actions this runs after the 2500th
            // and the 5000th, while a spell of 1000 gets only the call after the loop.
            if ((_done + 1) % PLAY_ON_EVERY == 0)
                playOn();
        }
        playOn();
    } catch (const Fault&) {
        // A Fault already carries the full message. Rethrown here, it does not reach the next
        // handler, which would wrap it in a second one.
        throw;
    } catch (const std::exception& e) {
        fail(std::string("an error escaped: ") + e.what());
    }
    _player.reset();
}

void Monkey::act()
{
    // Weights: mostly taps on what answers them, then the rest of what a player's hands do.
    static constexpr std::array<std::pair<int, void (Monkey::*)()>, 10> ACTIONS{{
        {40, &Monkey::tapSomething},
        {8, &Monkey::tapAnywhere},
        {6, &Monkey::drag},
        {5, &Monkey::back},
        {12, &Monkey::pause},
        {3, &Monkey::resize},
        {3, &Monkey::deactivate},
        {5, &Monkey::trouble},
        {10, &Monkey::answer},
        {1, &Monkey::relaunch},
    }};
    int total = 0;
    for (const auto& a : ACTIONS)
        total += a.first;
    // The weights add up to 93, so the pick runs from 0 to 92. Each entry passed over takes its
    // weight off: a pick of 50 becomes 10 after the first entry and 2 after the second, which is
    // below 6 and so means drag().
    auto pick = static_cast<int>(below(static_cast<std::size_t>(total)));
    for (const auto& [weight, action] : ACTIONS) {
        if (pick < weight) {
            (this->*action)();
            return;
        }
        pick -= weight;
    }
}

void Monkey::back()
{
    note("Back");
    _player->back();
}

void Monkey::pause()
{
    static constexpr std::array<double, 7> SPANS{0, 1, 17, 100, 500, 1500, 6000};
    const double ms = SPANS[below(SPANS.size())];
    note("wait " + std::to_string(static_cast<int>(ms)) + " ms");
    wait(ms);
}

void Monkey::wait(double ms)
{
    platform::Platform& p = _player->platform();
    // In steps, so that each change of the diamonds is seen on its own.
    for (double left = ms; left > 0; left -= 100) {
        p.advance(std::min(left, 100.0));
        checkDiamonds();
    }
    // A wait of 0 skips the loop, so the game is still advanced once, by no time. The diamonds are
    // not compared here; the next check does that.
    if (ms <= 0)
        p.advance(0);
}

void Monkey::tapSomething()
{
    platform::Platform& p = _player->platform();
    const std::vector<const DisplayObject*> found = takingTaps(p);
    if (found.empty()) {
        tapAnywhere();
        return;
    }
    // The target is read and logged before the finger goes down, as the game may remove the object
    // once time passes. Only the coordinates are used after that.
    const DisplayObject& target = *found[below(found.size())];
    platform::Rectangle r = target.getBounds(nullptr);
    // Stays in the middle 60 percent of each side, away from the edges of the bounds, where a
    // shape may have nothing to hit.
    double x = r.x + uniform(0.2, 0.8) * r.width, y = r.y + uniform(0.2, 0.8) * r.height;
    note("tap " + label(target) + " at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    p.pointerDown(x, y);
    // About one tap in three is released with no game time between down and up.
    wait(below(3) == 0 ? 0 : 50);
    p.pointerUp(x, y);
    wait(17);
}

void Monkey::tapAnywhere()
{
    platform::Platform& p = _player->platform();
    double x = uniform(0, p.stage().stageWidth()), y = uniform(0, p.stage().stageHeight());
    note("tap anywhere at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    p.pointerDown(x, y);
    wait(50);
    p.pointerUp(x, y);
    wait(17);
}

void Monkey::drag()
{
    platform::Platform& p = _player->platform();
    const double w = p.stage().stageWidth(), h = p.stage().stageHeight();
    double x = uniform(0, w), y = uniform(0, h);
    note("drag from " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    p.pointerDown(x, y);
    for (std::size_t steps = 1 + below(6); steps-- > 0;) {
        // The path may leave the stage by up to 20 on each side: at a width of 1280, a move from
        // 1270 by 300 ends at 1300. So moves and the release outside the stage are tried too.
        x = std::clamp(x + uniform(-300, 300), -20.0, w + 20);
        y = std::clamp(y + uniform(-300, 300), -20.0, h + 20);
        wait(17);
        p.pointerMove(x, y);
    }
    wait(17);
    p.pointerUp(x, y);
    wait(17);
}

void Monkey::resize()
{
    auto [w, h] = SIZES[below(SIZES.size())];
    note("resize to " + std::to_string(w) + "x" + std::to_string(h));
    _player->platform().resize(w, h);
    wait(17);
}

void Monkey::deactivate()
{
    // Half of the time the game is switched off and on again with no time between; otherwise it
    // stays inactive for up to four seconds, with the diamonds still watched.
    double away = below(2) == 0 ? 0 : uniform(0, 4000);
    note("deactivate for " + std::to_string(int(away)) + " ms");
    _player->platform().setActive(false);
    wait(away);
    _player->platform().setActive(true);
    wait(17);
}

void Monkey::trouble()
{
    if (below(6) == 0) {
        // Zero stands twice among the four, so half of these draws make loading immediate again.
        const double ms = std::array{0.0, 0.0, 250.0, 3000.0}[below(4)];
        note("files take " + std::to_string(int(ms)) + " ms to load");
        _player->platform().assets().setLatency(ms);
        wait(17);
        return;
    }
    // The service sandboxes are left alone on the desktop, and playOn() makes the same distinction
    // when it restores them.
    if (_spell.device == platform::DeviceKind::Desktop) {
        wait(100);
        return;
    }
    // What is set here outlasts the action, so later actions meet slow or absent services until
    // another draw changes them or playOn() restores them.
    switch (below(9)) {
    case 0:
        note("the store refuses the next request");
        platform::BillingSandbox::current().refuseNext(static_cast<platform::BillingSandbox::Request>(below(5)));
        break;
    case 1: {
        double ms = std::array{0.0, 300.0, 4000.0, 20000.0}[below(4)];
        note("the store and game services answer in " + std::to_string(int(ms)) + " ms");
        platform::BillingSandbox::current().setLatency(ms);
        platform::GameServicesSandbox::current().setLatency(ms);
        break;
    }
    case 2:
        note("the store is " + std::string(below(3) == 0 ? "gone" : "back"));
        platform::BillingSandbox::current().setStoreAvailable(below(3) != 0);
        break;
    case 3:
        note("the next video fails");
        platform::Mediation::getInstance().sandbox().failNextShow(
            below(2) == 0 ? platform::MediationSandbox::ShowFailure::BeforeOpening
                          : platform::MediationSandbox::ShowFailure::AfterOpening);
        break;
    case 4: {
        double ms = std::array{0.0, 300.0, 4000.0, 20000.0}[below(4)];
        note("the ads answer in " + std::to_string(int(ms)) + " ms and pay late");
        platform::Mediation::getInstance().sandbox().setLatency(ms);
        platform::Mediation::getInstance().sandbox().setRewardDelay(uniform(0, 8000));
        break;
    }
    case 5: {
        bool on = below(3) != 0;
        note(std::string("videos are ") + (on ? "available" : "gone"));
        platform::Mediation::getInstance().sandbox().setVideoAvailable(on);
        break;
    }
    case 6: {
        bool on = below(3) != 0;
        note(std::string("the network is ") + (on ? "up" : "down"));
        platform::NetworkInfo::networkInfo().setConnected(on);
        break;
    }
    case 7:
        note("the game service refuses the next sign-in");
        platform::GameServicesSandbox::current().refuseNext(platform::GameServicesSandbox::Request::SignIn);
        break;
    default:
        note("the next ad load fails");
        platform::Mediation::getInstance().sandbox().failNextLoad();
        break;
    }
    wait(17);
}

void Monkey::answer()
{
    // A few steps in a row, as a player who knows the way: random hands alone seldom leave the tutorial.
    for (std::size_t steps = 1 + below(8); steps-- > 0;) {
        wayOn();
        wait(below(2) == 0 ? 300 : 1500);
        checkDiamonds();
    }
}

void Monkey::wayOn()
{
    const platform::Class* screen = com::quorvane::display::View::currentScreenClass();
    const Runequay::LevelRow* row = nullptr;
    // `row` stays null on a screen that is no level's room; the uses below depend on that test.
    for (const Runequay::LevelRow& r : Runequay::LevelTable::rows())
        if (screen && r.room == screen->simpleName())
            row = &r;
    auto* keypad = dynamic_cast<Runequay::Keypad*>(com::quorvane::Ventora::PopupScreen::popup());
    // Typing needs an open, unsolved keypad in a known room. When the next room has no art the
    // word is held back, since solving the level would lead there.
    if (row && keypad && shown(*keypad) && !keypad->isSolved() && nextIsDrawn(*row)) {
        note("type " + std::string(row->word));
        try {
            _player->type(row->word);
        } catch (const std::runtime_error& e) {
            note(e.what()); // letters tapped before made the word end early
        }
        return;
    }
    // The next step on the way: the tutorial's bubbles and button, the keypad, the map's Go, the
    // level-solved popup's close button, Play.
    std::vector<const DisplayObject*> ways;
    for (std::string_view graphic : {std::string_view("Tutorialcover_GD"), std::string_view("Tugrnbtn_GD"),
                                     std::string_view("Gobtn_GD"), row ? row->hotspot() : std::string_view()})
        if (const DisplayObject* found = graphic.empty() ? nullptr : _player->shownOfClass(graphic))
            ways.push_back(found);
    // A close button counts only while this popup shows. Otherwise the keypad's own close button
    // would be taken as a way on and lead back out of it.
    if (_player->shownOfClass("Puwinlevel_GD"))
        if (const DisplayObject* close = _player->shown("closebtn"))
            ways.push_back(close);
    if (const DisplayObject* play = _player->shown("startbtn"))
        ways.push_back(play);
    if (ways.empty()) {
        note("no way on shows");
        wait(100);
        return;
    }
    const DisplayObject& way = *ways[below(ways.size())];
    note("on the way: " + label(way));
    _player->tap(way);
}

void Monkey::relaunch()
{
    note("quit and start again");
    // _diamonds is kept over the restart, so the wait that follows compares the count after it
    // with the one before.
    _player->relaunch();
    wait(17);
}

void Monkey::check()
{
    const auto& errors = _player->platform().loop().uncaughtErrors();
    if (!errors.empty())
        fail("an uncaught error: " + errors.front());
    checkDiamonds();
    checkSave();
    // Keeps the maximum, because a reset of progress sets the level reached back to 0.
    _deepest = std::max(_deepest, ENUM::levelReached());
}

void Monkey::checkDiamonds()
{
    const unsigned now = ENUM::diamonds();
    if (now == _diamonds)
        return;
    // Both counts are unsigned; the casts let a loss come out as a negative number instead of
    // wrapping.
    const long delta = static_cast<long>(now) - static_cast<long>(_diamonds);
    // A reset of progress starts the count afresh.
    const bool reset = now == ENUM::STARTING_DIAMONDS && ENUM::levelReached() == 0;
    if (!reset && !fewChanges(delta))
        fail("the diamonds went from " + std::to_string(_diamonds) + " to " + std::to_string(now));
    // The base moves only after the change was accepted, so each difference is measured from the
    // last good count.
    _diamonds = now;
}

void Monkey::checkSave() const
{
    const fs::path file = _spell.storage / "save.dat";
    // No file yet is no fault, as a fresh storage has none until the game first saves.
    if (!platform::fileExists(file))
        return;
    if (!com::quorvane::utils::SaveSystem::getSave().isRecord())
        fail("the save file does not load");
}

void Monkey::playOn()
{
    note("let go");
    shots::Player& p = *_player;
    p.platform().resize(1280, 720);
    p.platform().setActive(true);
    p.platform().assets().setLatency(0);
    if (_spell.device != platform::DeviceKind::Desktop) {
        platform::BillingSandbox::current().setLatency(300);
        platform::BillingSandbox::current().setStoreAvailable(true);
        platform::GameServicesSandbox::current().setLatency(300);
        platform::Mediation::getInstance().sandbox().setLatency(300);
        platform::NetworkInfo::networkInfo().setConnected(true);
    }
    // Longer than the longest latency trouble() sets, 20000 ms, so an answer still due at such a
    // latency has had its time.
    wait(25000);
    // A player closes what the system shows, backs out of what is open and starts a game.
    for (int tries = 0; tries < 12 && !p.shown("startbtn"); ++tries) {
        // The system's sheets come first because the game's buttons take no taps beneath them. If
        // none of the three buttons is found, the round only waits.
        if (const platform::Stage& system = p.platform().systemStage(); system.numChildren() > 0) {
            // Only the topmost sheet takes taps: a video's failure can show over the store's sheet.
            std::vector<const DisplayObject*> buttons;
            tappable(system.getChildAt(system.numChildren() - 1), buttons);
            for (std::string_view button : {"Close", "Cancel", "OK"})
                if (auto it = std::ranges::find(buttons, button, &DisplayObject::name); it != buttons.end()) {
                    p.tap(**it);
                    break;
                }
        } else if (p.shown("confirmbtn")) {
            p.tapShown("confirmbtn");
        } else {
            p.back();
        }
        wait(1500);
        check();
    }
    if (!p.shown("startbtn"))
        fail("the main menu cannot be reached by Back");
    p.tapShown("startbtn");
    for (int waited = 0;; waited += 100) {
        if (p.shown("closebtn") || p.shownOfClass("Keypadhit_GD") || p.shownOfClass("Tutorialcover_GD") ||
            p.shownOfClass("Gobtn_GD") || p.shown("startbtn"))
            break;
        // Counted in game time, in steps of 100 ms, so a screen that never comes ends in a fault
        // and not in an endless loop.
        if (waited > 30000)
            fail("Play leads to nothing that takes a tap");
        wait(100);
    }
    // In a room, the keypad must open to a tap: the input is not left locked.
    if (const DisplayObject* spot = p.shownOfClass("Keypadhit_GD"); spot && !p.shown("closebtn")) {
        wait(1500);
        p.tap(*spot);
        for (int waited = 0; !p.shown("closebtn"); waited += 100) {
            if (waited > 5000)
                fail("the room takes no tap once the monkey lets go");
            wait(100);
        }
    }
    check();
    note("played on");
}

} // namespace monkey
