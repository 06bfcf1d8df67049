/*
 * Keeps the progress of the game (level, diamonds, level to resume) and moves the player between
 * rooms, map and final screen. A move changes the state, saves it, removes the old screen, lets go
 * of pictures no longer needed and queues the new ones; when they are in, the map or the room is
 * built, and a map leads on to its room as it unloads. Work that finishes later compares the move
 * counter with the value it started from, and drops its result if the game has moved since. The
 * state belongs to the running platform, and the save system reaches it through two static
 * methods.
 */
#include "game/registry/ENUM.h"

#include "services/ServiceSettings.h"

#include "game/registry/LevelTable.h"
#include "game/registry/WinSequence.h"
#include "game/rooms/InteractiveScreenGpu.h"
#include "game/rooms/RegistrySeam.h"

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/Item.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/display/CachingBitmapTextureFactory.h"
#include "engine/display/CurrencyHud.h"
#include "engine/display/Engine.h"
#include "engine/display/Hud.h"
#include "engine/display/View.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/QVMath.h"
#include "engine/utils/SaveSystem.h"
#include "engine/utils/Utils.h"
#include "platform/core/Class.h"
#include "platform/core/FatalError.h"
#include "platform/core/Trace.h"
#include "platform/display/GraphicLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

namespace Runequay {

using com::quorvane::display::CurrencyHud;
using com::quorvane::display::Engine;
using com::quorvane::display::Hud;
using com::quorvane::display::View;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::utils::AssetManagerWrapper;
using com::quorvane::utils::SaveSystem;
using com::quorvane::utils::Utils;
using com::quorvane::Ventora::QuestEngine;
using platform::Value;

namespace links = com::quorvane::utils::settings;

const ENUM::LinkTable ENUM::DEFAULT_MENU_BANNER_LINK{{links::OTHER_GAME_ANDROID, "mangFeat_link_and"},
                                                     {links::OTHER_GAME_IOS, "mangFeat_link_ios"},
                                                     {links::OTHER_GAME_AMZ, "mangFeat_link_amz"}};
const ENUM::LinkTable ENUM::DEFAULT_ENDING_BANNER_LINK{{links::OTHER_GAME_ANDROID, "mang1_link_and"},
                                                       {links::OTHER_GAME_IOS, "mang1_link_ios"},
                                                       {links::OTHER_GAME_AMZ, "mang1_link_amz"}};
const ENUM::LinkTable ENUM::DEFAULT_ENDING_RATING_LINK{
    {links::RATING_ANDROID, "rate_and"}, {"", "rate_ios"}, {links::RATING_AMZ, "rate_amz"}};

namespace {

/// Hears the map finish; the registry itself has no instance to listen with.
class MapReturn : public platform::Object {
public:
    MapReturn(uint64_t entry, std::vector<std::string> pictures, std::function<void()> enterRoom)
        : _entry(entry), _pictures(std::move(pictures)), _enterRoom(std::move(enterRoom))
    {}
    void onUnloaded(platform::Event& e);

private:
    // The move counter as it stood when the map was shown; the room is built only if it is
    // unchanged when the map unloads.
    uint64_t _entry;
    std::vector<std::string> _pictures; // the map's, let go as it closes
    std::function<void()> _enterRoom;
};

struct RegistryState {
    // Counts from 1, with 0 for no level entered yet, while table rows count from 0. Displayed
    // level 5 therefore uses row 4, and currentLevel read as a row is the next level.
    unsigned currentLevel = 0;
    // The highest displayed level entered so far. A win pays diamonds only on this level.
    unsigned levelReached = 0;
    unsigned diamonds = ENUM::STARTING_DIAMONDS;
    bool firstLoad = true;
    /// The level to resume as last written or loaded; a change of diamonds keeps it.
    unsigned resumeLevel = 1;
    /// The level entered last has been solved: its win's reward named the next one in the file.
    bool solvedHere = false;
    /// Counts the moves of the game; a completion from before the latest is stale.
    uint64_t entry = 0;
    // Names of pictures that were asked for and not yet let go, including those still loading.
    std::set<std::string> heldPictures;
    // The map holds its listener weakly, so this reference is what keeps the listener alive until
    // the map unloads.
    platform::RefPtr<MapReturn> mapReturn;
    platform::RefPtr<WinSequence> winning;
};

RegistryState& state() { return platform::Platform::current().state<RegistryState>(); }

/// A whole number from `low` to `high`, or nothing.
std::optional<uint64_t> wholeIn(const Value* v, uint64_t low, uint64_t high)
{
    if (!v || !v->isNumber())
        return std::nullopt;
    double d = v->asNumber();
    // The range is checked before the cast, because casting a double that does not fit the integer
    // type is undefined. 3.0 gives 3, while 3.5, infinity and NaN give nothing.
    if (!std::isfinite(d) || std::floor(d) != d || d < static_cast<double>(low) || d > static_cast<double>(high))
        return std::nullopt;
    return static_cast<uint64_t>(d);
}

// There is no map picture of its own for that stop; it shows the picture of level 41.
constexpr unsigned MAP_WITHOUT_PICTURE = 161;
constexpr unsigned MAP_PICTURE_STANDING_IN = 41;

/// The store forgets a level's picture. It is not disposed: the GPU layer may still be showing
/// it, until the next screen's background comes, and it is freed with its last holder.
void letGo(const std::string& picture) { AssetManagerWrapper::removeBitmapData(picture, false); }

// Used for the file and for the name alike, so the two agree: 161 gives Map-41 in both, and 40
// gives Map-40.
unsigned mapPictureOf(unsigned level) { return level == MAP_WITHOUT_PICTURE ? MAP_PICTURE_STANDING_IN : level; }

// The map's backdrop and its strip, in for a stop on it only: together they are the size of
// three backgrounds.
constexpr std::array<std::string_view, 2> MAP_PICTURES{"Map-bg", "Map-slide"};
constexpr std::string_view MAP_FOLDER = "map/";

/// The pictures that only the map shows on its way to that level.
std::vector<std::string> mapPictures(unsigned level)
{
    std::vector<std::string> names{ENUM::mapPictureName(level)};
    names.insert(names.end(), MAP_PICTURES.begin(), MAP_PICTURES.end());
    return names;
}

const platform::Class& roomClass(unsigned level)
{
    return platform::ClassRegistry::global().get(LevelTable::row(level).room);
}

void MapReturn::onUnloaded(platform::Event& e)
{
    if (platform::EventDispatcher* map = e.currentTarget())
        map->removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &MapReturn::onUnloaded);
    // Clearing the registry's reference below may drop the last one, so the object holds itself
    // while its members are still read.
    platform::RefPtr<MapReturn> self(this);
    RegistryState& s = state();
    // A later map may have put its own listener here already, and that one must stay.
    if (s.mapReturn.get() == this)
        s.mapReturn = nullptr;
    for (const std::string& picture : _pictures)
        if (s.heldPictures.erase(picture))
            letGo(picture);
    // A map that goes with its dying view, on a quit or any other end of the game, must not build
    // the room.
    Engine* engine = Engine::instance();
    // The counter must be read now and not when the map was shown: a quit or another move raises
    // it, and the room of the old move is then left out.
    if (s.entry == _entry && engine && engine->mainView())
        _enterRoom();
}

// The achievements by the displayed level whose solution unlocks them.
constexpr std::pair<unsigned, std::string_view> ACHIEVEMENTS[]{
    {0, "CgkIqL3u9ZQbEAIQ01"},   {20, "CgkIqL3u9ZQbEAIQ02"},  {40, "CgkIqL3u9ZQbEAIQ03"},  {60, "CgkIqL3u9ZQbEAIQ04"},
    {80, "CgkIqL3u9ZQbEAIQ05"},  {100, "CgkIqL3u9ZQbEAIQ06"}, {120, "CgkIqL3u9ZQbEAIQ07"}, {140, "CgkIqL3u9ZQbEAIQ08"},
    {160, "CgkIqL3u9ZQbEAIQ09"}, {180, "CgkIqL3u9ZQbEAIQ10"}, {200, "CgkIqL3u9ZQbEAIQ11"},
};

} // namespace

const platform::Class& ENUM::saveClass()
{
    static platform::Class c("Runequay::ENUM", nullptr, nullptr);
    // A static initialised by a lambda runs once, so the methods are added on the first call only
    // and later calls return the finished class.
    static const bool methods = [] {
        c.addStaticMethod("getSavedState", [](std::span<const Value>) { return Value(getSavedState()); });
        c.addStaticMethod("loadSavedState", [](std::span<const Value> args) {
            loadSavedState(args.empty() ? Value() : args[0]);
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

void ENUM::init()
{
    // The state is set to its starting values before the win hook and the asset store are set up.
    // The hook lets the rooms report a win without calling this class directly.
    hardReset();
    RegistrySeam::win = [](InteractiveScreenGpu& room, const platform::Class& door) { win(room, door); };
    AssetManagerWrapper::init({}, false);
    AssetManagerWrapper::registerFactory(std::make_shared<com::quorvane::display::CachingBitmapTextureFactory>(), 1);
}

void ENUM::hardReset()
{
    platform::trace("*HARD_RESET*");
    RegistryState& s = state();
    s.levelReached = 0;
    s.currentLevel = 0;
    s.diamonds = STARTING_DIAMONDS;
    s.firstLoad = true;
    s.resumeLevel = 1;
    s.solvedHere = false;
    // Loads still running from before the reset become stale. Nothing is written here, so this
    // changes only the state in memory.
    moveOn();
}

void ENUM::reset()
{
    platform::trace("SoftreseT");
    state().currentLevel = 0;
    state().solvedHere = false;
    // Unlike hardReset, this keeps the diamonds and the highest level reached, and writes the file
    // with level 1 as the one to resume.
    saveResuming(1);
    moveOn();
}

void ENUM::decreaseLevelUponExitToMenu()
{
    // The menu expects currentLevel to be one below the level that Play enters. Leaving level 5
    // unsolved makes it 4, so Play enters 5 again. Leaving it solved keeps 5, so Play enters 6,
    // which is what the reward wrote.
    RegistryState& s = state();
    // The next Play resumes what the file holds: after a win's reward, the level after the one solved.
    if (s.solvedHere)
        s.solvedHere = false;
    else if (s.currentLevel > 0)
        --s.currentLevel;
    moveOn();
}

// In the menu currentLevel is one below the level to play, so after leaving level 5 unsolved, with
// 4 in memory, this writes 5.
void ENUM::saveFromMenu() { saveResuming(state().currentLevel + 1); }

// Has to be called on each change of place, before a new load takes its copy of the counter.
// Otherwise an older load would still count as current and could open its screen.
void ENUM::moveOn() { ++state().entry; }

void ENUM::saveResuming(unsigned resumeLevel)
{
    // Must be set before the save, since the saved record takes its level from this field and not
    // from currentLevel.
    state().resumeLevel = resumeLevel;
    save();
}

void ENUM::save() { SaveSystem::save(); }

platform::Record ENUM::getSavedState()
{
    const RegistryState& s = state();
    platform::Record r;
    r["_firstLoad"] = Value(s.firstLoad);
    r["_diamonds"] = Value(s.diamonds);
    // The key says current level, but the value is the level to resume, which after a win is
    // already one higher than the level on screen.
    r["_currentLevel"] = Value(s.resumeLevel);
    r["_levelReached"] = Value(s.levelReached);
    return r;
}

void ENUM::loadSavedState(const Value& data)
{
    // Anything but a record leaves the state as it is. Each field below is checked on its own, so
    // one bad value keeps its old setting while the others still load.
    if (!data.isRecord())
        return;
    const platform::Record& r = data.asRecord();
    RegistryState& s = state();
    if (const Value* first = r.find("_firstLoad"); first && first->isBool())
        s.firstLoad = first->asBool();
    if (auto d = wholeIn(r.find("_diamonds"), 0, std::numeric_limits<uint32_t>::max()))
        s.diamonds = static_cast<unsigned>(*d);
    if (auto level = wholeIn(r.find("_currentLevel"), 1, FINAL_LEVEL)) {
        s.resumeLevel = static_cast<unsigned>(*level);
        // One below the saved level, so that the next move enters it: a saved 6 gives 5 here, and
        // nextLevel then goes to 6.
        s.currentLevel = s.resumeLevel - 1;
        s.solvedHere = false;
    }
    if (auto reached = wholeIn(r.find("_levelReached"), 0, FINAL_LEVEL))
        s.levelReached = static_cast<unsigned>(*reached);
}

int ENUM::getLevelIndex(unsigned level)
{
    // Takes a level counted from 0 and gives its place among the map stops, or -1 when no map is
    // shown before it.
    auto at = std::find(SHOW_MAP_ON.begin(), SHOW_MAP_ON.end(), level);
    return at == SHOW_MAP_ON.end() ? -1 : static_cast<int>(at - SHOW_MAP_ON.begin());
}

int ENUM::getCurrentLevelIndex()
{
    unsigned current = state().currentLevel;
    // The test for 0 comes first because the level is unsigned, and 0 - 1 would wrap to a huge
    // number.
    return current == 0 ? -1 : getLevelIndex(current - 1);
}

// No + 1 is needed: currentLevel counts from 1, so taken as a row from 0 it already means the next
// level.
int ENUM::getNextLevelIndex() { return getLevelIndex(state().currentLevel); }

std::string ENUM::levelFileString(unsigned level) { return LevelTable::row(level).backgroundPath(); }

std::string ENUM::mapFileString(unsigned level)
{
    return std::string(MAP_FOLDER) + "rest/Map-" + std::to_string(mapPictureOf(level)) + ".jpg";
}

std::string ENUM::mapPictureName(unsigned level) { return "Map-" + std::to_string(mapPictureOf(level)); }

std::vector<std::string> ENUM::pictureNames(unsigned level, bool withMap)
{
    const LevelRow& row = LevelTable::row(level);
    std::vector<std::string> names{row.backgroundName(), row.solutionName()};
    if (withMap && getLevelIndex(level) != -1)
        for (std::string& name : mapPictures(level))
            names.push_back(std::move(name));
    return names;
}

void ENUM::preloadLevel(unsigned level, bool withMap, OnComplete onComplete, OnError onError, OnProgress onProgress)
{
    // Asking for the map has an effect only at a map stop; elsewhere just the background and the
    // solution picture are loaded.
    withMap = withMap && getLevelIndex(level) != -1;
    std::vector<std::string> paths{levelFileString(level)};
    if (withMap) {
        paths.push_back(mapFileString(level));
        for (std::string_view picture : MAP_PICTURES)
            paths.push_back(std::string(MAP_FOLDER) + std::string(picture) + ".jpg");
    }
    paths.push_back(LevelTable::row(level).solutionPath());
    AssetManagerWrapper::enqueuePaths(paths);
    // The names are noted before loading starts, so a move during the load can let go of pictures
    // that have not arrived yet.
    for (std::string& name : pictureNames(level, withMap))
        state().heldPictures.insert(std::move(name));
    uint64_t entry = state().entry;
    AssetManagerWrapper::loadQueue(
        [entry, level, withMap, onComplete = std::move(onComplete)] {
            // When the counter has changed, the caller is not told. If the newer move wants some
            // of the same pictures, their names are held again and they are kept.
            if (state().entry == entry) {
                if (onComplete)
                    onComplete();
                return;
            }
            // A move meanwhile let go of these before they came in; nothing else would.
            for (const std::string& name : pictureNames(level, withMap))
                if (!state().heldPictures.contains(name))
                    letGo(name);
        },
        std::move(onError), std::move(onProgress));
}

void ENUM::preloadNextLevel(OnComplete onComplete, OnError onError, OnProgress onProgress, bool withMap)
{
    preloadLevel(state().currentLevel, withMap, std::move(onComplete), std::move(onError), std::move(onProgress));
}

void ENUM::updateLevel(int alter, bool skipMap)
{
    RegistryState& s = state();
    // Signed arithmetic keeps a step back from 0 at -1, where it is turned away, instead of
    // wrapping to a large unsigned number.
    long next = static_cast<long>(s.currentLevel) + alter;
    if (next < 0)
        return;
    // Raised before the upper limit is checked, so stepping past the last level counts as reached
    // although no room is entered.
    s.levelReached = std::max(s.levelReached, static_cast<unsigned>(next));
    if (next == 0 || next > static_cast<long>(NUM_LEVELS))
        return;
    s.currentLevel = static_cast<unsigned>(next);
    s.solvedHere = false;
    // The counter goes up before the old screen is removed, so a map closing there does not build
    // its old room, and before preloadLevel copies it, so the new load counts as current.
    moveOn();
    saveResuming(s.currentLevel);

    auto* engine = dynamic_cast<QuestEngine*>(Engine::instance());
    if (engine)
        engine->removePopup();
    const LevelRow& row = LevelTable::row(s.currentLevel - 1);
    // The method is looked up by name, so a HUD without it is passed over. It gets the displayed
    // level, the room's name and whether there is a level before and after; on level 1 the first
    // of these two flags is false.
    if (Hud* hud = Hud::reference(); hud && hud->objectClass().findMethod("updateLevel"))
        platform::invokeMethod(*hud, "updateLevel",
                               std::array<Value, 4>{Value(s.currentLevel), Value(row.room), Value(s.currentLevel > 1),
                                                    Value(s.currentLevel < NUM_LEVELS)});
    if (View::currentScreen() && Engine::instance()) {
        if (engine)
            engine->destroyPopups();
        Engine::instance()->removeScreen(View::currentScreenClass());
    }
    // Nothing is entered before its pictures are in; a quit or another move meanwhile drops it.
    bool viaMap = getCurrentLevelIndex() != -1 && !skipMap;
    // Pictures that the new level shares with what is already held are kept, so they are not
    // dropped just before being asked for again.
    releasePictures(pictureNames(s.currentLevel - 1, viaMap));
    preloadLevel(s.currentLevel - 1, viaMap, [viaMap] { viaMap ? showMap() : loadScreen(); });
}

void ENUM::nextLevel(bool skipMap) { updateLevel(1, skipMap); }

void ENUM::prevLevel(bool skipMap) { updateLevel(-1, skipMap); }

void ENUM::specificLevel(unsigned level)
{
    // The argument counts from 0, so the highest level accepted is NUM_LEVELS - 1.
    if (level >= NUM_LEVELS)
        return;
    state().currentLevel = level;
    moveOn();
    // With level 4, currentLevel is 4 during the load, and the step of 1 then makes it 5, which is
    // row 4 again. The pictures just loaded are therefore the ones updateLevel keeps.
    preloadNextLevel([] { updateLevel(1, true); }, {}, {}, false);
}

void ENUM::showMap()
{
    Hud::hide();
    Engine* engine = Engine::instance();
    engine->loadScreen(&platform::ClassRegistry::global().get("MapNew"));
    RegistryState& s = state();
    unsigned level = s.currentLevel - 1;
    // Takes the counter after the move that led here, so only a later move makes this map stale.
    // It is also given the map's own pictures to let go of as the map closes, while the room's
    // stay in.
    s.mapReturn = platform::make<MapReturn>(s.entry, mapPictures(level), [] { loadScreen(); });
    if (com::quorvane::display::Screen* map = View::currentScreen())
        map->addEventListener(ScreenEvent::SCREEN_UNLOAD, s.mapReturn.get(), &MapReturn::onUnloaded, 0,
                              platform::Hold::Weak);
}

void ENUM::loadScreen()
{
    // Cannot wrap on the path through updateLevel, which turns away a move to level 0 before any
    // load starts.
    const unsigned level = state().currentLevel - 1;
    try {
        Engine::instance()->loadScreen(&roomClass(level));
    } catch (const std::exception&) {
        // A room whose art is not in the application folder cannot be built, and the player
        // would wait for it forever.
        const LevelRow& row = LevelTable::row(level);
        // If the scene's graphic is there, the failure has some other cause, and the first error
        // goes on unchanged.
        if (platform::Platform::current().graphics().has(row.sceneGraphic()))
            throw;
        throw platform::FatalError(row.backgroundPath() + ": level " + std::to_string(level) + " (" +
                                   std::string(row.room) + ") is not drawn: its picture and its graphic " +
                                   row.sceneGraphic() + " are missing");
    }
    // Reached only when the room was built. This also brings back the HUD that showMap hid.
    Hud::show();
}

void ENUM::releasePictures(const std::vector<std::string>& keep)
{
    std::set<std::string>& held = state().heldPictures;
    // The iterator moves forward by hand or by the result of erase, since erasing makes the old
    // one invalid. The picture is let go first, because its name lives in the entry being erased.
    // With an empty list everything held goes.
    for (auto it = held.begin(); it != held.end();) {
        if (std::find(keep.begin(), keep.end(), *it) != keep.end()) {
            ++it;
            continue;
        }
        letGo(*it);
        it = held.erase(it);
    }
}

const ENUM::StoreLink& ENUM::getDefaultBannerData(const LinkTable& table)
{
    return Utils::isIOS() ? table.ios : table.android;
}

void ENUM::checkAllLevels()
{
    for (unsigned level = 0; level < NUM_LEVELS; ++level) {
        // Sets the level directly, without a move or a save, then clicks the hotspot of each room
        // that has one. Screens of another kind are passed over. It ends with the last level as
        // the current one.
        state().currentLevel = level + 1;
        Engine::instance()->loadScreen(&roomClass(level));
        auto* room = dynamic_cast<com::quorvane::Ventora::InteractiveScreen*>(View::currentScreen());
        if (!room)
            continue;
        const platform::Class* spot = platform::ClassRegistry::global().find(LevelTable::row(level).hotspot());
        if (com::quorvane::Ventora::Item* item = spot ? room->getItem(spot) : nullptr)
            item->dispatchEvent(platform::MouseEvent(std::string(platform::MouseEvent::CLICK)));
    }
}

unsigned ENUM::currentLevel() { return state().currentLevel; }
unsigned ENUM::levelReached() { return state().levelReached; }
bool ENUM::firstLoad() { return state().firstLoad; }
void ENUM::setFirstLoad(bool value) { state().firstLoad = value; }
unsigned ENUM::diamonds() { return state().diamonds; }

void ENUM::alterDiamonds(int value, bool autoUpdateDisplay)
{
    RegistryState& s = state();
    // Summed in 64 bits and then clamped, so 3 diamonds with a change of -5 end at 0 and a large
    // gain stops at the highest unsigned value instead of wrapping.
    int64_t sum = static_cast<int64_t>(s.diamonds) + value;
    s.diamonds = static_cast<unsigned>(std::clamp<int64_t>(sum, 0, std::numeric_limits<uint32_t>::max()));
    // Outside a win the file keeps the level to resume that it last held.
    save();
    auto* hud = dynamic_cast<CurrencyHud*>(Hud::reference());
    if (autoUpdateDisplay && hud && hud->stage())
        hud->updateCurrency(value);
}

bool ENUM::buy(unsigned price)
{
    // Signed and wide, so a shortage shows as a negative number: 3 diamonds against a price of 5
    // leave -2, and the trace says 2 are missing. A price equal to the balance is accepted and
    // leaves 0.
    int64_t left = static_cast<int64_t>(state().diamonds) - price;
    if (left < 0) {
        platform::trace("Not enough diamonds, missing " + std::to_string(-left));
        return false;
    }
    // This also saves, so a purchase is in the file before true is returned.
    alterDiamonds(-static_cast<int>(price));
    return true;
}

std::optional<std::string_view> ENUM::achievementFor(unsigned level)
{
    // Only an exact match counts: 20 has an achievement and 21 has none.
    for (const auto& [at, id] : ACHIEVEMENTS)
        if (at == level)
            return id;
    return std::nullopt;
}

void ENUM::win(com::quorvane::Ventora::InteractiveScreen& screen, const platform::Class& winClass)
{
    RegistryState& s = state();
    // A win still running is ended before the new one takes its place. The local reference keeps
    // it alive even if ending it clears the registry's own.
    if (platform::RefPtr<WinSequence> previous = s.winning)
        previous->end();
    s.winning = platform::make<WinSequence>(screen, winClass);
    // The sequence may report its end while start is still running, and winEnded would then drop
    // the registry's reference. This one keeps the object alive until start returns.
    platform::RefPtr<WinSequence> pin = s.winning;
    pin->start();
}

void ENUM::winEnded(const WinSequence& sequence)
{
    RegistryState& s = state();
    // Only the sequence now registered clears the field, so a late report from a replaced one does
    // not drop its successor.
    if (s.winning.get() == &sequence)
        s.winning = nullptr;
}

void ENUM::rewardWin()
{
    RegistryState& s = state();
    // Set before either save below, so the file already names the next level. Winning level 5 with
    // 5 reached writes 6 and adds a random number of diamonds; winning level 3 with 5 reached
    // writes 4 and adds none.
    s.resumeLevel = s.currentLevel + 1;
    s.solvedHere = true;
    if (s.currentLevel == s.levelReached)
        alterDiamonds(static_cast<int>(com::quorvane::utils::QVMath::randomRange(1, 5)));
    else
        save();
}

void ENUM::showFinalScreen()
{
    RegistryState& s = state();
    Engine* engine = Engine::instance();
    // Checked before anything is changed, so this failure leaves the state, the screens and the
    // pictures as they were.
    if (!engine)
        throw std::logic_error("The final screen needs the engine");
    auto* quest = dynamic_cast<QuestEngine*>(engine);
    if (quest)
        quest->removePopup();
    Hud::hide();
    if (quest)
        quest->destroyPopups();
    if (View::currentScreen())
        engine->removeScreen(View::currentScreenClass());
    // Comes after the old screen is removed and keeps nothing, so no level or map picture is still
    // held when the final screen loads.
    releasePictures();
    engine->loadScreen(&platform::ClassRegistry::global().get("Finalscreen"));
    s.currentLevel = FINAL_LEVEL;
    s.levelReached = FINAL_LEVEL;
    // Any level load still running is now stale and will not replace the final screen when it
    // finishes.
    moveOn();
    saveResuming(FINAL_LEVEL);
}

} // namespace Runequay
