#pragma once
// The level registry and the economy: the order of the rooms, the current and furthest level,
// the map stops, the loading and entering of rooms, the diamonds and the save record. Its
// state lives in the running platform, so a test can start and stop the game again.

#include "platform/core/Value.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Class;
}

namespace com::quorvane::Ventora {
class InteractiveScreen;
}

namespace Runequay {

class WinSequence;

class ENUM {
public:
    using OnComplete = std::function<void()>;
    using OnError = std::function<void(const std::string& error, const std::string& reference)>;
    using OnProgress = std::function<void(double progress)>;

    struct StoreLink {
        std::string_view link;
        /// The key under which the cross-promotion feed may replace the link.
        std::string_view id;
    };
    struct LinkTable {
        StoreLink android, ios, amazon;
    };

    static constexpr unsigned NUM_LEVELS = 201;
    /// The value of `currentLevel` while the final screen is shown after the last win.
    static constexpr unsigned FINAL_LEVEL = NUM_LEVELS + 1;
    static constexpr std::array<unsigned, 20> SHOW_MAP_ON{1,   16,  21,  36,  41,  56,  61,  76,  81,  96,
                                                          101, 116, 121, 136, 141, 156, 161, 176, 181, 196};
    static constexpr unsigned STARTING_DIAMONDS = 100;

    static constexpr int DIAMONDS_PER_AD_MIDGAME = 20;
    static constexpr int DIAMONDS_PER_AD_POSTLEVEL = 25;
    static constexpr unsigned PRICE_ELIMINATE = 30;
    static constexpr unsigned PRICE_REVEAL = 30;
    static constexpr unsigned PRICE_HINT = 30;

    static const LinkTable DEFAULT_MENU_BANNER_LINK;
    static const LinkTable DEFAULT_ENDING_BANNER_LINK;
    static const LinkTable DEFAULT_ENDING_RATING_LINK;

    ENUM() = delete;

    /// The save file's sub-save "Runequay::ENUM", with `getSavedState` and `loadSavedState` by name.
    static const platform::Class& saveClass();

    static void init();
    static void hardReset();
    /// A new game from the final screen: the file names the tutorial, the rest is kept.
    static void reset();
    static void decreaseLevelUponExitToMenu();
    static void saveFromMenu();

    /// Loads the files of the room about to be entered, and the map's when it shows on the way
    /// and `withMap`; the completion is dropped when the game has moved on (a level entered, the
    /// game left or reset) before it arrives.
    static void preloadNextLevel(OnComplete onComplete, OnError onError = {}, OnProgress onProgress = {},
                                 bool withMap = true);
    static void nextLevel(bool skipMap = false);
    static void prevLevel(bool skipMap = false);
    /// Enters the room of that displayed level, without the map, once its files are in.
    static void specificLevel(unsigned level);
    static void updateLevel(int alter, bool skipMap);

    [[nodiscard]] static int getCurrentLevelIndex();
    [[nodiscard]] static int getNextLevelIndex();
    [[nodiscard]] static const StoreLink& getDefaultBannerData(const LinkTable& table);
    /// The asset name of the map picture shown on the way into that displayed level.
    [[nodiscard]] static std::string mapPictureName(unsigned level);

    [[nodiscard]] static platform::Record getSavedState();
    /// Takes each stored value that is a whole number in its range; any other keeps its value.
    static void loadSavedState(const platform::Value& data);
    static void checkAllLevels();

    [[nodiscard]] static unsigned currentLevel();
    [[nodiscard]] static unsigned levelReached();
    [[nodiscard]] static unsigned numLevels() { return NUM_LEVELS; }
    [[nodiscard]] static unsigned numLevelIndices() { return SHOW_MAP_ON.size(); }
    [[nodiscard]] static bool firstLoad();
    static void setFirstLoad(bool value);
    [[nodiscard]] static const platform::Class* mainActorClass() { return nullptr; }

    [[nodiscard]] static unsigned diamonds();
    /// Never below 0 nor past the largest count; saved at once, shown by a live HUD.
    static void alterDiamonds(int value = 0, bool autoUpdateDisplay = true);
    /// True when paid; false, with nothing changed, when the diamonds do not reach the price.
    [[nodiscard]] static bool buy(unsigned price);

    /// Starts the win of the room: `winClass` is its door's graphic. A win still running ends first.
    static void win(com::quorvane::Ventora::InteractiveScreen& screen, const platform::Class& winClass);
    /// The game-services achievement for solving that displayed level, if any.
    [[nodiscard]] static std::optional<std::string_view> achievementFor(unsigned level);

private:
    friend class WinSequence;

    /// The asset names of the pictures of a level: its background and solution, and with
    /// `withMap` the map's when the map shows on the way to it.
    [[nodiscard]] static std::vector<std::string> pictureNames(unsigned level, bool withMap);
    static void preloadLevel(unsigned level, bool withMap, OnComplete onComplete, OnError onError = {},
                             OnProgress onProgress = {});
    [[nodiscard]] static std::string levelFileString(unsigned level);
    [[nodiscard]] static std::string mapFileString(unsigned level);
    static void showMap();
    static void loadScreen();
    [[nodiscard]] static int getLevelIndex(unsigned level);
    /// Writes the record with this level as the one to resume.
    static void saveResuming(unsigned resumeLevel);
    static void save();
    /// Frees every held picture that is not among `keep`.
    static void releasePictures(const std::vector<std::string>& keep = {});
    /// Makes every pending completion stale.
    static void moveOn();
    /// The win's reward and save: the file names the level after the solved one.
    static void rewardWin();
    static void showFinalScreen();
    static void winEnded(const WinSequence& sequence);
};

} // namespace Runequay
