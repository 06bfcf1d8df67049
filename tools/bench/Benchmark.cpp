/*
 * Plays the game through a fixed series of scenes at one window size and enters timings, CPU use
 * and memory in a table. An observer on the game's loop logs the length of each turn; a scene
 * marks its place in that log, drives the player, then sums up the turns since the mark. The
 * scenes share one running game and each starts where the one before left off, so their order
 * matters. Many times are entered beside a yardstick measured on the same machine, others with a
 * plain limit.
 */
#include "Benchmark.h"

#include "Stats.h"
#include "Usage.h"
#include "Yardsticks.h"

#include "engine/Ventora/PopupScreen.h"
#include "engine/display/View.h"
#include "engine/utils/SaveSystem.h"
#include "game/keypad/AssistPanel.h"
#include "game/keypad/Keypad.h"
#include "game/registry/ENUM.h"
#include "game/registry/LevelRow.h"
#include "game/registry/LevelTable.h"
#include "platform/core/Clock.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace bench {

namespace fs = std::filesystem;
using Runequay::LevelRow;
using Runequay::LevelTable;

namespace {

/// The rooms of the first figures: a template room, then ones with side content.
constexpr unsigned FIRST_ROOMS_LAST = 5;
/// A rain room (its weather falls on the GPU layer) and the room before a map stop.
constexpr unsigned RAIN_LEVEL = 10;
constexpr unsigned BEFORE_MAP_LEVEL = 15;
constexpr unsigned MIDDLE_LEVEL = 40;

// These accompany a yardstick in addAgainst: the frame limits go with the copy-and-present time,
// the level and keypad limits with the decode time.
constexpr double FRAME_LIMIT = 4, HEAVY_LIMIT = 25, LEVEL_CHANGE_LIMIT = 4, KEYPAD_LIMIT = 3;

} // namespace

// The label is made from _options because the parameter has been moved from by then; _options must
// therefore be declared before _size in the class.
Benchmark::Benchmark(BenchOptions options)
    : _options(std::move(options)), _size(fmt::format("{}x{}", _options.width, _options.height))
{}

// The player is still alive here if run() threw part-way. The observer holds this object's
// address, so it must be gone before the members are destroyed.
Benchmark::~Benchmark()
{
    // The game's last turns on the way out are no longer measured.
    if (_player)
        _player->platform().loop().setTurnObserver({});
}

// Keeps a pointer to the table for the scenes, so the table must live through the run. The storage
// directory is wiped at both ends and must hold nothing worth keeping; after an exception it stays
// until the next run clears it.
void Benchmark::run(Table& table)
{
    _table = &table;
    fs::remove_all(_options.storage);
    fs::create_directories(_options.storage);
    // Both yardsticks are taken before the game starts, so its work is not mixed into them.
    _present = copyAndPresentMs(_options.width, _options.height);
    _decode = decodeMs(_options.assets / LevelTable::row(1).backgroundPath());
    note(fmt::format("yardsticks: copy and present {:.2f} ms, decode of a background {:.2f} ms", _present, _decode));

    launch();
    enterFirstRoom();
    rainAndBursts();
    scrollingMap();
    if (_options.wholeGame)
        wholeGame();

    // The samples pile up in changeLevel() and openKeypad() during all the scenes, so the medians
    // can be taken only now.
    addAgainst("level change, game thread outside frames, save aside (median)", median(_levelChanges), "ms", _decode,
               LEVEL_CHANGE_LIMIT);
    addAgainst("first opening of a keypad, game thread outside frames (median)", median(_keypadOpenings), "ms", _decode,
               KEYPAD_LIMIT);
    // The game goes first, as its data directory is the one removed next.
    _player.reset();
    fs::remove_all(_options.storage);
}

void Benchmark::launch()
{
    platform::Options o;
    // A simulated phone, as the game is made for; its services are sandboxes on this machine.
    o.device = platform::DeviceKind::Android;
    o.width = _options.width;
    o.height = _options.height;
    o.dataDir = _options.storage.string();
    o.assetsDir = _options.assets.string();

    // The launch counts from here: the platform, the window and the game are made inside.
    platform::RealClock launchClock;
    _player = std::make_unique<shots::Player>(o, platform::Platform::Screen::Window);
    platform::Platform& p = _player->platform();
    // Called for each turn of the loop. A frame turn may draw nothing, so the count of drawn
    // frames is compared with the last one seen; it is updated on every turn, or a later turn
    // would be credited with an earlier picture.
    p.loop().setTurnObserver([this, &p](double start, double ms, bool frame) {
        bool drawnNow = frame && p.framesDrawn() != _framesSeen;
        _framesSeen = p.framesDrawn();
        _turns.push_back({start, ms, frame, drawnNow});
    });
    // Advances in steps of 1 so that the moment is caught closely. The 20 s count from launch and
    // are shared by all the waits, not granted to each.
    auto awaitFast = [&](const std::string& what, const std::function<bool()>& ready) {
        while (!ready()) {
            if (launchClock.now() > 20000)
                throw std::runtime_error(what + " did not show within 20 s of launch");
            p.advance(1);
        }
        return launchClock.now();
    };
    const double firstPicture = awaitFast("the first picture", [&] { return p.framesDrawn() > 0; });
    // Usable: its Play button shows, and a picture with it has been drawn.
    awaitFast("the main menu", [&] { return _player->shown("startbtn") != nullptr; });
    // The button can be present before it is drawn. Only a frame counted after this point is sure
    // to show it.
    const uint64_t framesThen = p.framesDrawn();
    const double menu = awaitFast("the main menu's picture", [&] { return p.framesDrawn() > framesThen; });
    add("first picture after launch", firstPicture, "ms", 200);
    add("menu usable after the first picture", menu - firstPicture, "ms", 300);
}

// Goes from the main menu through the tutorial room into rooms 1 to 5, opening and closing the
// keypad in each. The still-room and frame figures come from room 1, before its keypad has been
// opened.
void Benchmark::enterFirstRoom()
{
    _player->platform().advance(500);
    // A phone's first launch asks once to sign in to the game services.
    if (_player->shown("Cancel")) {
        _player->tapShown("Cancel");
        _player->platform().advance(500);
    }
    _player->tapShown("startbtn");
    _player->awaitScreen(LevelTable::row(0).room);
    _player->platform().advance(1000);

    for (unsigned n = 1; n <= FIRST_ROOMS_LAST; ++n) {
        changeLevel(n);
        if (n == 1) {
            stillRoom();
            roomFrame();
        }
        openKeypad(LevelTable::row(n));
        closeAll();
    }
    // A peak never falls again, so this has to be read before the later scenes raise it.
    if (_options.wholeGame)
        add("resident in the first rooms (peak)", peakResidentMb(), "MB", 100);
}

void Benchmark::stillRoom()
{
    platform::Platform& p = _player->platform();
    p.advance(2000); // whatever came in with the room settles
    shot("still-room");
    const uint64_t frames = p.framesDrawn();
    // Read after the screenshot, so that its cost stays out. The share is taken over the loop time
    // that really passed: 50 ms of CPU in 5000 ms is 1 %.
    const double cpu = cpuMs(), start = p.loop().now();
    p.advance(5000);
    const double elapsed = p.loop().now() - start;
    add("frames drawn in 5 s of a still room", double(p.framesDrawn() - frames), "", 0);
    add("CPU in a still room, music on", (cpuMs() - cpu) / elapsed * 100, "%", 1);
}

void Benchmark::roomFrame()
{
    platform::Platform& p = _player->platform();
    const std::size_t from = mark();
    // The whole room drawn again, as when its window is uncovered.
    for (int i = 0; i < 60; ++i) {
        // Without this a still room would have nothing to redraw. The advance that follows gives
        // the loop time to draw before the next round.
        p.stage().invalidatePicture();
        p.advance(30);
    }
    addAgainst("a room's frame (median)", median(since(from).drawnFrames), "ms", _present, FRAME_LIMIT);
}

// Jumps straight to a level and waits for its room, returning the work done on the way. The first
// call also times a save, which the later calls subtract.
Benchmark::Work Benchmark::changeLevel(unsigned level)
{
    const LevelRow& row = LevelTable::row(level);
    platform::Platform& p = _player->platform();
    const std::size_t from = mark();
    p.loop().runExternal([level] { Runequay::ENUM::specificLevel(level); });
    _player->awaitScreen(row.room);
    p.advance(500); // the room comes in
    Work work = since(from);
    // Zero means not yet measured. The saves run after the work was summed up, so they do not add
    // to this level's figure, and the median of five evens out a slow one.
    if (!_save) {
        std::vector<double> saves;
        for (int i = 0; i < 5; ++i) {
            const double start = p.loop().now();
            com::quorvane::utils::SaveSystem::save();
            saves.push_back(p.loop().now() - start);
        }
        _save = median(saves);
        note(fmt::format("a save takes {:.2f} ms", _save));
    }
    // Work of 42 ms with a save of 5 ms counts as 37 ms. The floor at 0 covers a change that took
    // less than the median save.
    const double change = std::max(0.0, work.workMs - _save);
    if (level > 1) // the first comes from the tutorial, whose files are still held
        _levelChanges.push_back(change);
    note(fmt::format("level {}: change {:.1f} ms outside frames, {:.1f} with them ({:.1f} longest turn), {:.0f} MB "
                     "resident",
                     level, change, work.busyMs, work.longestMs, residentMb()));
    return work;
}

// The level's room must be on screen, since the tap goes to its hotspot. The figure includes the
// 800 ms after the keypad appears, and the keypad is left open for the caller to use or close.
Benchmark::Work Benchmark::openKeypad(const LevelRow& row)
{
    const std::size_t from = mark();
    _player->tapClass(row.hotspot());
    _player->await(fmt::format("the keypad of level {}", row.level),
                   [&] { return _player->shownOfClass(row.keypadClass()) != nullptr; });
    _player->platform().advance(800);
    Work work = since(from);
    _keypadOpenings.push_back(work.workMs);
    note(fmt::format("level {}: keypad opened, {:.1f} ms outside frames, {:.1f} with them ({:.1f} longest turn)",
                     row.level, work.workMs, work.busyMs, work.longestMs));
    return work;
}

// Popups can lie on top of one another, so it closes until no close button shows, four at most.
// With nothing open it does nothing.
void Benchmark::closeAll()
{
    for (int i = 0; i < 4 && _player->shown("closebtn"); ++i) {
        _player->tapShown("closebtn");
        _player->platform().advance(800);
    }
}

void Benchmark::rainAndBursts()
{
    const LevelRow& row = LevelTable::row(RAIN_LEVEL);
    changeLevel(RAIN_LEVEL);
    Runequay::ENUM::alterDiamonds(1000);
    _player->platform().advance(1500);
    openKeypad(row);
    // The cast gives null both when no popup is open and when it is of another kind; either way
    // there would be no keys to burst.
    auto* keypad = dynamic_cast<Runequay::Keypad*>(com::quorvane::Ventora::PopupScreen::popup());
    if (!keypad)
        throw std::runtime_error("no keypad opened in the rain");
    // Marked once the keypad is open, so the frames of its opening do not count.
    const std::size_t from = mark();
    // Each elimination bursts a key and its caption into pixels; the rain falls on behind.
    for (int i = 0; i < 6; ++i) {
        if (platform::DisplayObject* eliminate = keypad->assistPanel()->getInner("eliminatebtn"))
            _player->tap(*eliminate);
        // The first wait is short so that the picture below catches the burst in flight; the
        // others leave time between eliminations.
        _player->platform().advance(i == 0 ? 150 : 700);
        if (i == 0)
            shot("rain-bursts");
    }
    Work work = since(from);
    addAgainst("rain under a keypad, letters bursting (99th pct frame)", percentile(work.drawnFrames, 0.99), "ms",
               _present, HEAVY_LIMIT);
    noteFrames(work);
    // Carries on with the keypad still open, so nothing may close it in between.
    fireworks(row);
}

// Needs the level's keypad open. Typing the word solves the level, and the scene ends in the next
// level's room.
void Benchmark::fireworks(const LevelRow& row)
{
    const std::size_t from = mark();
    _player->type(row.word);
    _player->await(
        fmt::format("the level-solved popup of level {}", row.level),
        [&] { return _player->shownOfClass("Puwinlevel_GD") != nullptr; }, 20000);
    _player->platform().advance(300);
    shot("fireworks");
    _player->platform().advance(1700); // the diamonds fly to the counter
    Work work = since(from);
    addAgainst("fireworks, flying diamonds (99th pct frame)", percentile(work.drawnFrames, 0.99), "ms", _present,
               HEAVY_LIMIT);
    noteFrames(work);
    // On to the next room, as the player would.
    _player->tapShown("closebtn");
    // Expects the next level's room directly, so the level solved must not lead to a map stop as
    // the one in scrollingMap() does.
    _player->awaitScreen(LevelTable::row(row.level + 1).room, 20000);
    _player->platform().advance(1000);
}

// Solves the level before a map stop to reach the map by normal play, measures it while it comes
// in and while it is dragged, then leaves by its Go button.
void Benchmark::scrollingMap()
{
    const LevelRow& row = LevelTable::row(BEFORE_MAP_LEVEL);
    changeLevel(BEFORE_MAP_LEVEL);
    openKeypad(row);
    _player->type(row.word);
    _player->await(
        fmt::format("the level-solved popup of level {}", row.level),
        [&] { return _player->shownOfClass("Puwinlevel_GD") != nullptr; }, 20000);
    _player->platform().advance(2500);
    _player->tapShown("closebtn");
    _player->awaitScreen("MapNew", 20000);
    // Marked after the map has replaced the room, so the solved popup stays out, while the wait
    // for the Go button is part of the figure.
    const std::size_t from = mark();
    _player->await(
        "the map's Go button", [&] { return _player->shownOfClass("Gobtn_GD") != nullptr; }, 30000);
    // Then a finger drags the strip up and down again.
    platform::Platform& p = _player->platform();
    const double x = _options.width * 0.15, top = _options.height * 0.2, bottom = _options.height * 0.8;
    for (int pass = 0; pass < 4; ++pass) {
        // Even passes drag upwards, odd ones back down. Inside the loop this name is a height on
        // screen and hides the mark, which is used again after it. At a height of 1000, pass 0
        // runs from 800 to 200 and stands at 500 on step 15.
        const double from = pass % 2 ? top : bottom, to = pass % 2 ? bottom : top;
        p.pointerDown(x, from);
        for (int step = 1; step <= 30; ++step) {
            p.advance(17);
            p.pointerMove(x, from + (to - from) * step / 30);
        }
        p.pointerUp(x, to);
        p.advance(100);
    }
    shot("map");
    Work work = since(from);
    addAgainst("the scrolling map (99th pct frame)", percentile(work.drawnFrames, 0.99), "ms", _present, HEAVY_LIMIT);
    noteFrames(work);
    _player->tapClass("Gobtn_GD");
    _player->awaitScreen(LevelTable::row(BEFORE_MAP_LEVEL + 1).room, 20000);
    _player->platform().advance(1000);
}

// Visits the remaining levels in order and compares memory in a middle room with memory in the
// last, to show whether it keeps growing.
void Benchmark::wholeGame()
{
    const unsigned last = LevelTable::rows().back().level;
    double middle = 0;
    for (const LevelRow& row : LevelTable::rows()) {
        // scrollingMap() ended in level 16, so the walk begins at 17.
        if (row.level <= BEFORE_MAP_LEVEL + 1)
            continue;
        changeLevel(row.level);
        // The middle room and the last one are measured after the same steps.
        if (row.level == MIDDLE_LEVEL || row.level == last) {
            openKeypad(row);
            closeAll();
            _player->platform().advance(1000);
        }
        // Becomes the yardstick for the last level, so the table must contain the middle level;
        // otherwise this stays 0.
        if (row.level == MIDDLE_LEVEL)
            middle = residentMb();
    }
    addAgainst(fmt::format("resident at level {} against level {}", last, MIDDLE_LEVEL), residentMb(), "MB", middle,
               1.1);
    add("resident at the peak of a whole game", peakResidentMb(), "MB", 150);
}

// Sums the turns from a mark to now. A drawn frame of 12 ms, a frame turn of 1 ms that drew
// nothing and another turn of 5 ms give busy 18, work 5, longest 12 and one drawn frame, 12.
Benchmark::Work Benchmark::since(std::size_t from) const
{
    Work work;
    for (std::size_t i = from; i < _turns.size(); ++i) {
        const Turn& t = _turns[i];
        work.busyMs += t.ms;
        if (!t.frame)
            work.workMs += t.ms;
        work.longestMs = std::max(work.longestMs, t.ms);
        if (t.drawn)
            work.drawnFrames.push_back(t.ms);
    }
    return work;
}

// With no yardstick, the limit is in the same unit as the measured value.
void Benchmark::add(std::string name, double measured, std::string unit, double limit)
{
    _table->add({_size, std::move(name), measured, std::move(unit), std::nullopt, limit});
}

void Benchmark::addAgainst(std::string name, double measured, std::string unit, double yardstick, double limit)
{
    _table->add({_size, std::move(name), measured, std::move(unit), yardstick, limit});
}

void Benchmark::noteFrames(const Work& work) const
{
    note(fmt::format("  {} frames drawn: median {:.1f} ms, 90th pct {:.1f}, 99th {:.1f}, longest {:.1f}",
                     work.drawnFrames.size(), median(work.drawnFrames), percentile(work.drawnFrames, 0.9),
                     percentile(work.drawnFrames, 0.99), percentile(work.drawnFrames, 1)));
}

// Does nothing unless a directory for pictures was given. The size in the name, as in
// 390x844-map.png, keeps runs at different sizes apart.
void Benchmark::shot(const std::string& scene) const
{
    if (!_options.shots.empty())
        _player->shot(_options.shots / fmt::format("{}-{}.png", _size, scene));
}

void Benchmark::note(const std::string& what) const
{
    if (_options.verbose)
        std::cerr << _size << ": " << what << "\n";
}

} // namespace bench
