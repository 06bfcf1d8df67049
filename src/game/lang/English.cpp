/*
 * Fills the language table with the English texts. The pairs are constants compiled into the
 * program, and the constructor hands each one to the base class, so the table is complete as soon
 * as an object exists. Line breaks inside a text are part of its layout, so a changed wording may
 * need its breaks moved too.
 */
#include "game/lang/English.h"

#include <string_view>
#include <utility>

namespace Runequay::langs {

// The class name has a dot before "langs" and is text, so the compiler won't notice if it stops
// matching a lookup.
PLATFORM_DEFINE_CLASS(English, "Runequay.langs::English", com::quorvane::lexora::LangBase::staticClass())

namespace {

// Keys nobody shows are kept: the art may name them, and translators see the whole table.
constexpr std::pair<std::string_view, std::string_view> TEXTS[] = {
    {"time", "You finished the game in:"},
    {"start", "PLAY"},
    {"settings", "Settings"},
    {"moregames", "More\nGames"},
    {"mainmenu", "Main\nMenu"},
    {"walkthrough", "Walkthrough"},
    {"levelselect", "Level\nSelect"},
    {"gpsignin", "GooglePlay Sign In"},
    {"gpsignout", "GooglePlay Sign Out"},
    {"gpachieements", "GooglePlay Achievements"},
    {"music", "MUSIC"},
    {"sfx", "SOUND EFFECTS"},
    {"dub", "VOICE OVER"},
    {"restart", "Reset Progress"},
    {"beforereset", "Resetting the game will delete all progress and items achieved so far, including all diamonds "
                    "and all levels unlocked. Are you sure you want to reset?"},
    {"beforeexit", "Are you sure you want\nto exit the game?"},
    {"beforequit", "Are you sure you want\nto quit to the main menu?"},
    {"restore", "Restore Purchases"},
    {"unlimited", "Special Offer!"},
    {"close", "Close"},
    {"lang", "Language"},
    {"goback", "GO BACK"},
    {"mainmenubold", "NEW GAME"},
    {"more", "THANK YOU FOR PLAYING!"},
    {"final", "NICELY DONE,\nYOU SOLVED ALL THE RIDDLES!\nTHANK YOU FOR PLAYING!"},
    {"purchase_watch", "FREE"},
};

} // namespace

English::English()
{
    // The pairs hold views, and setTxt is given strings, so each key and text is copied out.
    for (auto [key, text] : TEXTS)
        setTxt(std::string(key), std::string(text));
}

} // namespace Runequay::langs
