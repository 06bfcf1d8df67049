// The baked sounds as the game finds them: each sound that the code or a content table names is baked
// where the game loads it, what a game's first room can ask for arrives before that room, and the music
// loops cleanly.

#include "game/kinds/OrderContent.h"
#include "game/kinds/PrinterContent.h"
#include "game/registry/LevelTable.h"
#include "game/rooms/PropContent.h"
#include "platform/audio/AudioDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The baked application directory: the same bake copies the tests' fonts into it.
fs::path assets() { return fs::path(RQ_FONTS_DIR).parent_path(); }

// Where a sound is loaded from, in the order the game loads them: with the menu, before the
// first room of a game, in the background after it.
constexpr std::string_view MENU = "", BAREBONES = "snds/barebones", REST = "snds/rest";

/// Every baked sound by its name, the asset store's key, with the folders that hold one.
std::map<std::string, std::set<std::string_view>> bakedSounds()
{
    std::map<std::string, std::set<std::string_view>> found;
    for (std::string_view folder : {MENU, BAREBONES, REST}) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(assets() / folder, ec))
            if (e.path().extension() == ".mp3")
                found[e.path().stem().string()].insert(folder);
    }
    return found;
}

/// The sounds that the program's code plays by a literal name.
std::set<std::string> soundsNamedInTheCode()
{
    const fs::path src = fs::path(RQ_SOURCE_DIR) / "src";
    const std::string map = (src / "game" / "map" / "").string();
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
        if (e.path().extension() != ".cpp" && e.path().extension() != ".h")
            continue;
        // The map plays through a wrapper of its own; elsewhere a bare playSound may take a dialog's keys.
        const bool ofTheMap = (e.path().parent_path() / "").string().starts_with(map);
        std::ifstream in(e.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::string_view call : {ofTheMap ? "playSound(" : "QVSoundController::playSound(", "SoundKey("})
            for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                std::size_t open = text.find_first_not_of(" \n", at + call.size());
                std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
                if (open != std::string::npos && text[open] == '"' && close != std::string::npos)
                    names.insert(text.substr(open + 1, close - open - 1));
            }
    }
    return names;
}

/// The sounds that the prop rooms' clicks play.
std::set<std::string> soundsOfTheProps()
{
    std::set<std::string> names;
    for (unsigned level = 0; level < Runequay::LevelTable::NUM_LEVELS; ++level) {
        try {
            for (std::string_view id : Runequay::PropContent::of(level).sounds)
                if (!id.empty())
                    names.emplace(id);
        } catch (const std::out_of_range&) {
            // no props in that room
        }
    }
    return names;
}

std::set<std::string> soundsOfTheOrderPopups()
{
    std::set<std::string> names;
    for (const Runequay::OrderContent& row : Runequay::OrderContent::all())
        names.emplace(row.sound);
    return names;
}

std::set<std::string> soundsOfThePrinters()
{
    std::set<std::string> names;
    for (const Runequay::PrinterContent& row : Runequay::PrinterContent::all())
        names.emplace(row.sound);
    return names;
}

platform::PcmData decode(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    platform::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    platform::DecodedAudio decoded = platform::decodeAudio(bytes);
    if (const auto* error = std::get_if<platform::AudioDecodeError>(&decoded))
        ADD_FAILURE() << file << ": " << error->message;
    auto* pcm = std::get_if<platform::PcmData>(&decoded);
    return pcm ? std::move(*pcm) : platform::PcmData{};
}

double rms(const platform::PcmData& pcm, std::size_t from, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += double(pcm.samples[i]) * pcm.samples[i];
    return std::sqrt(sum / double(count)) / 32768;
}

} // namespace

TEST(SoundFiles, EverySoundTheGameNamesIsBakedOnceInAFolderLoadedBeforeItPlays)
{
    const auto baked = bakedSounds();
    for (const auto& [name, folders] : baked)
        EXPECT_EQ(folders.size(), 1U) << name << " is in more than one folder, and the store keeps one";

    // Any room can be a game's first, and its props and popups take taps as soon as it is in: what
    // they play must not wait for the background folder. A printer prints only once its code box is
    // solved, seconds later.
    const std::vector<std::string_view> loadOrder{MENU, BAREBONES, REST};
    const struct {
        const char* namedBy;
        std::set<std::string> names;
        std::string_view latest;
    } SOURCES[] = {
        {"the code", soundsNamedInTheCode(), REST},
        {"the prop rooms", soundsOfTheProps(), BAREBONES},
        {"the order popups", soundsOfTheOrderPopups(), BAREBONES},
        {"the printer rooms", soundsOfThePrinters(), REST},
    };
    for (const auto& source : SOURCES) {
        ASSERT_FALSE(source.names.empty()) << source.namedBy << " named no sound: the scan is broken";
        for (const std::string& name : source.names) {
            auto found = baked.find(name);
            if (found == baked.end()) {
                ADD_FAILURE() << name << ", named by " << source.namedBy << ", is not baked";
                continue;
            }
            const std::string_view folder = *found->second.begin();
            EXPECT_LE(std::ranges::find(loadOrder, folder) - loadOrder.begin(),
                      std::ranges::find(loadOrder, source.latest) - loadOrder.begin())
                << name << ", named by " << source.namedBy << ", is in '" << folder << "', loaded too late";
            EXPECT_GT(decode(assets() / folder / (name + ".mp3")).frames(), 0U) << name;
        }
    }
}

TEST(SoundFiles, WhatTheMenuAndAFirstRoomPlayIsLoadedBeforeThem)
{
    // A game resumes in any room, so what its popups, its keypad and its win play at a tap must not
    // wait for the background folder.
    const struct {
        const char* name;
        std::string_view folder;
    } EARLY[] = {
        {"Music", MENU},
        {"hudhit", MENU},
        {"bubblepop", BAREBONES},
        {"keypad_click", BAREBONES},
        {"keypad_solve", BAREBONES},
        {"wrong_word", BAREBONES},
        {"powerup_Hammer", BAREBONES},
        {"powerup_Lightning", BAREBONES},
        {"powerup_button", BAREBONES},
        {"safe_click", BAREBONES},
        {"safe_solve", BAREBONES},
        {"fireworks", BAREBONES},
        {"achievement_chime", BAREBONES},
        {"add_diamonds", BAREBONES},
        {"diamond_increase", BAREBONES},
    };
    for (const auto& sound : EARLY)
        EXPECT_TRUE(fs::exists(assets() / sound.folder / (std::string(sound.name) + ".mp3")))
            << sound.name << " belongs in '" << sound.folder << "'";
}

TEST(SoundFiles, TheMusicLastsOverAMinuteAndLoopsWithoutAClick)
{
    const platform::PcmData music = decode(assets() / "Music.mp3");
    ASSERT_EQ(music.channels, 2);
    ASSERT_GT(music.frames(), std::size_t(platform::PcmData::SAMPLE_RATE));
    EXPECT_GE(music.lengthMs(), 60000.0);

    // The last bar must let its notes fade: a note cut at the loop point is a click.
    const std::size_t tenMs = 2 * platform::PcmData::SAMPLE_RATE / 100; // samples of both sides
    const std::size_t n = music.samples.size();
    EXPECT_LT(rms(music, n - tenMs, tenMs), 0.1 * rms(music, 0, n)) << "still sounding when it loops";
    for (int side = 0; side < 2; ++side)
        EXPECT_LT(std::abs(music.samples[n - 2 + side] - music.samples[side]), 32768 / 50)
            << "a step between the last and the first sample";
}
