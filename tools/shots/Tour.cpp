/*
 * Drives the game through a headless Player and saves pictures of it, then writes a table of the
 * answers. The constructor builds a Player over a fresh storage directory and a RoomSolver that
 * plays on it; run() then takes the opening screens, the chosen levels, the panels and the
 * answers, in that order. Each stage relies on the screen where the previous one left the game.
 * The solver reports its steps through _onStep, which level() sets while it plays a room's side
 * content, and _room carries the last room shown over to panels().
 */
#include "Tour.h"

#include "engine/display/View.h"
#include "game/registry/ENUM.h"
#include "game/registry/LevelTable.h"
#include "platform/runtime/Platform.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <array>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace shots {

namespace fs = std::filesystem;

namespace {

/// The mechanism and the one sentence of how the room is solved, from its art's title and description.
std::pair<std::string, std::string> riddleOf(const fs::path& art, std::string_view room)
{
    // With an error code passed in, an art directory that can't be opened gives an empty range
    // instead of an exception, so the result is two empty strings.
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(art, ec)) {
        // The art is searched at any depth and the first file of that name wins, while drawnIn()
        // looks in rooms/ alone.
        if (entry.path().filename() != std::string(room) + ".svg")
            continue;
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str()))
            throw std::runtime_error(entry.path().string() + ": not readable as SVG");
        // A missing svg, title or desc element gives an empty string here, not an error; only a
        // file that can't be parsed throws.
        pugi::xml_node svg = doc.child("svg");
        return {svg.child_value("title"), svg.child_value("desc")};
    }
    return {};
}

/// Whether the room's art exists; a room without it would wait for its pictures for ever.
bool drawnIn(const fs::path& art, std::string_view room)
{
    return fs::exists(art / "rooms" / (std::string(room) + ".svg"));
}

// Tabs and line breaks would split a row of answers.tsv, so each becomes one space: "a\r\nb" comes
// back with two spaces between the letters.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

// The order matters: the old output goes first, the storage path is set before the Player is made
// from the options, and the solver comes last because it needs the Player.
Tour::Tour(TourOptions options) : _options(std::move(options))
{
    fs::remove_all(_options.out);
    fs::create_directories(_options.out / "screens");
    _options.platform.dataDir = (_options.out / "storage").string();
    _player = std::make_unique<Player>(_options.platform);
    // _onStep is looked up at every step, so level() can redirect the steps without rebuilding the
    // solver; while it is empty they pass without a picture.
    _solver = std::make_unique<RoomSolver>(*_player, [this](std::string_view what) {
        if (_onStep)
            _onStep(what);
    });
}

// The solver refers to the player, so it goes first. Both are released by hand because members
// would otherwise outlive this body, and the storage would be removed while the game still
// existed.
Tour::~Tour()
{
    _solver.reset();
    _player.reset();
    fs::remove_all(_options.out / "storage");
}

void Tour::run()
{
    try {
        screens();
        for (unsigned n = _options.first; n <= _options.last; ++n)
            level(n);
        panels();
        answers();
    } catch (const std::exception&) {
        // What the screen showed when the game stopped doing what a player expects.
        _player->shot(_options.out / "failed.png");
        // Rethrown unchanged, so the caller gets the first error's message; the answers are not
        // written in that case.
        throw;
    }
}

// Ends by pressing the start button, without waiting for what follows: level() does the waiting.
void Tour::screens()
{
    _player->awaitMenu();
    _player->platform().advance(500);
    // A phone's first launch asks once to sign in to the game services.
    if (_player->shown("Cancel")) {
        _player->shot(_options.out / "screens/sign-in.png");
        _player->tapShown("Cancel");
        _player->platform().advance(500);
    }
    _player->shot(_options.out / "screens/menu.png");
    _player->tapShown("startbtn");
}

void Tour::level(unsigned n)
{
    const Runequay::LevelRow& row = Runequay::LevelTable::row(n);
    if (!drawn(row)) {
        std::cerr << "shots: level " << n << " (" << row.room << ") is not drawn yet: skipped\n";
        return;
    }
    const platform::Class* shownNow = com::quorvane::display::View::currentScreenClass();
    // The tutorial is never jumped to; it must come from the start button. Later levels are jumped
    // to unless their room is already on screen, as it can be after the map's Go button.
    if (n > 0 && !(shownNow && shownNow->simpleName() == row.room))
        Runequay::ENUM::specificLevel(n);
    _player->awaitScreen(row.room);
    _player->platform().advance(1000);
    // Set only once the room is on screen, so a skipped level never becomes the room that panels()
    // works in.
    _room = &row;
    const fs::path dir = _options.out / fmt::format("{:03}", n);
    int step = 1;
    // The counter is shared by all pictures of the level, so they sort in playing order: level 7
    // starts with 007/1-room.png, and a first tap on a prop gives 007/2-tap-1.png.
    auto take = [&](std::string_view what) { _player->shot(dir / fmt::format("{}-{}.png", step++, what)); };
    take("room");
    // Named by their order, not by what is tapped: a graphic's name may give the word away.
    int tapped = 0;
    _onStep = [&](std::string_view what) { take(what == "tap" ? fmt::format("tap-{}", ++tapped) : std::string(what)); };
    _solver->sideContent(row);
    // The callback holds references to locals of this call, so it must be gone before panels()
    // uses the solver again.
    _onStep = nullptr;
    _solver->openKeypad(row);
    take("keypad");
    if (n == 0)
        finishTutorial(row, take);
    else
        _solver->closeAll();
}

// Solves the tutorial from its open keypad and leaves through the map, photographing both on the
// way. It returns right after the tap on Go.
void Tour::finishTutorial(const Runequay::LevelRow& row, const std::function<void(std::string_view)>& take)
{
    _player->type(row.word);
    _player->platform().advance(1500);
    take("solved");
    _player->await("the tutorial's last bubble", [&] { return _player->shownOfClass("Tutorialcover_GD") != nullptr; });
    _player->platform().advance(500);
    take("last-bubble");
    _player->tapClass("Tutorialcover_GD");
    _player->awaitScreen("MapNew");
    _player->platform().advance(2000);
    _player->shot(_options.out / "screens/map.png");
    _player->await(
        "the map's Go button", [&] { return _player->shownOfClass("Gobtn_GD") != nullptr; }, 30000);
    _player->platform().advance(500);
    _player->shot(_options.out / "screens/map-go.png");
    _player->tapClass("Gobtn_GD");
}

bool Tour::drawn(const Runequay::LevelRow& row) const { return drawnIn(_options.art, row.room); }

void Tour::panels()
{
    // In the last room toured, or in level 1 when that was the tutorial.
    if (!_room || _room->level == 0) {
        _room = &Runequay::LevelTable::row(1);
        Runequay::ENUM::specificLevel(1);
        _player->awaitScreen(_room->room);
        _player->platform().advance(1000);
    }
    // Bound after the switch above, because win() needs the row whose room is really on screen.
    const Runequay::LevelRow& row = *_room;
    auto take = [&](std::string_view name) { _player->shot(_options.out / "screens" / fmt::format("{}.png", name)); };
    // Each panel of the in-game menu, opened from the room and closed again.
    const std::array<std::pair<std::string_view, std::string_view>, 3> fromMenu{
        {{"settingsbtn", "settings"}, {"levelselectbtn", "levelselect"}, {"morebtn", "moregames"}}};
    _player->tapShown("openbtn");
    _player->platform().advance(800);
    take("ingame-menu");
    _solver->closeAll();
    // The menu is opened anew for each panel, since closeAll() has closed everything down to the
    // room.
    for (auto [button, name] : fromMenu) {
        _player->tapShown("openbtn");
        _player->platform().advance(800);
        _player->tapShown(button);
        _player->platform().advance(1200);
        take(name);
        _solver->closeAll();
    }
    _player->tapShown("currencypanel");
    _player->platform().advance(1200);
    take("shop");
    _solver->closeAll();

    _player->tapShown("freebtn");
    _player->platform().advance(150);
    take("video-waiting");
    // The ads' test video runs to its reward and is then closed by the player.
    _player->await("the test video", [&] { return _player->shown("Close") != nullptr; });
    _player->platform().advance(16000);
    take("video");
    _player->tapShown("Close");
    _player->await(
        "the video's reward", [&] { return _player->shown("freebtn") != nullptr; }, 20000);
    _player->platform().advance(250);
    take("video-reward");
    _player->platform().advance(3000);

    _player->back();
    _player->platform().advance(600);
    take("confirm-quit");
    _player->tapShown("cancelbtn");
    _player->platform().advance(600);

    // Comes after the other panels because winning leaves this room, and they are opened from it.
    win(row, "levelsolved");
    _player->tapShown("closebtn");
    _player->platform().advance(3000);
    take("after-the-win");

    const Runequay::LevelRow& last = Runequay::LevelTable::rows().back();
    if (!drawn(last)) {
        // A game whose every level is solved opens on the final screen at Play.
        _player->back();
        _player->platform().advance(500);
        _player->tapShown("confirmbtn");
        _player->awaitMenu();
        platform::Record solved;
        // Both fields get the last level plus two: for a last level of 200, that is 202.
        solved["_currentLevel"] = platform::Value(int(last.level) + 2);
        solved["_levelReached"] = platform::Value(int(last.level) + 2);
        Runequay::ENUM::loadSavedState(platform::Value(solved));
        _player->tapShown("startbtn");
        _player->awaitScreen("Finalscreen", 20000);
        _player->platform().advance(1500);
        take("final");
        return;
    }
    // The last level's door leads straight to the final screen, with no level-solved popup.
    Runequay::ENUM::specificLevel(last.level);
    _player->awaitScreen(last.room);
    _player->platform().advance(1000);
    // _onStep is empty by now, so this room is played without pictures of its steps.
    _solver->sideContent(last);
    _solver->openKeypad(last);
    _player->type(last.word);
    _player->awaitScreen("Finalscreen", 20000);
    _player->platform().advance(1500);
    take("final");
}

// The row's room must be on screen, with its keypad still closed. The popup is left open for the
// caller to close.
void Tour::win(const Runequay::LevelRow& row, std::string_view shot)
{
    _solver->openKeypad(row);
    _player->type(row.word);
    _player->await(
        fmt::format("the level-solved popup of level {}", row.level),
        [&] { return _player->shownOfClass("Puwinlevel_GD") != nullptr; }, 20000);
    _player->platform().advance(1500);
    _player->shot(_options.out / "screens" / fmt::format("{}.png", shot));
}

// Covers the whole chosen range, including levels skipped as not drawn; without art their last two
// columns stay empty.
void Tour::answers()
{
    std::ofstream out(_options.out / "answers.tsv");
    out << "level\tword\tletters\tmechanism\thow it is solved\n";
    for (unsigned n = _options.first; n <= _options.last; ++n) {
        const Runequay::LevelRow& row = Runequay::LevelTable::row(n);
        auto [mechanism, how] = riddleOf(_options.art, row.room);
        out << n << '\t' << row.word << '\t' << row.letters << '\t' << oneLine(mechanism) << '\t' << oneLine(how)
            << '\n';
    }
    if (!out)
        throw std::runtime_error((_options.out / "answers.tsv").string() + ": could not be written");
}

} // namespace shots
