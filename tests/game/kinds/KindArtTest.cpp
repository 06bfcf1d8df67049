// The printers, the copier and the digit coder as drawn: the frames and the "anim" clip that the
// printer rooms play, places clear of the HUD, the keypad and the door, and a coder whose keys
// answer a press and whose strip shows what was set, inside the common frame.

#include "game/art/ArtFixture.h"

#include "game/hint/HintClasses.h"
#include "game/hint/SimpleHintSystem.h"
#include "game/kinds/KindClasses.h"
#include "game/kinds/KindPopups.h"
#include "game/sidepuzzles/SidePuzzleClasses.h"

#include "engine/display/Actor.h"
#include "engine/display/TextContainer.h"
#include "engine/display/TextExtend.h"
#include "platform/display/MovieClip.h"

namespace {

using arttest::ArtFixture;
using platform::Rectangle;

// Checks drawn graphics by placing them in real level rooms, measuring their bounds on the stage
// and playing them through the actors and popups that use them. The fixture registers the hint,
// side-puzzle and kind classes and queues the sounds before a room is entered. The tests then
// advance the platform clock to let clips and popups run, and save shots at the moments worth
// looking at. Class names are resolved through the global registry, so a graphic must be
// registered under the name used here.
const platform::Class& named(std::string_view name) { return platform::ClassRegistry::global().get(name); }

struct KindArt : ArtFixture {
    KindArt()
    {
        Runequay::registerHintClasses();
        Runequay::registerSidePuzzleClasses();
        Runequay::registerKindClasses();
        Runequay::SimpleHintSystem::init(&named("Puhint_GD"), &named("AssistHint_GD"), {1153, 320}, {290, 216});
        engine->setPopupGraphics(&named("Popup_GD"));
        for (const char* sound :
             {"punews_GD_buttons", "level90_Printer_f2", "level94_Copier_f2", "safe_click", "safe_solve"})
            com::quorvane::utils::AssetManagerWrapper::enqueue("snds/" + std::string(sound) + ".mp3");
    }
    // The cast to a reference throws when the actor is not drawn as a movie clip, which ends the
    // test at once.
    static platform::MovieClip& clipOf(com::quorvane::display::Actor& actor)
    {
        return dynamic_cast<platform::MovieClip&>(*actor.raw());
    }
};

TEST_F(KindArt, EachPrinterPrintsThroughItsAnimClipAndStandsClearOfTheHudKeypadAndDoor)
{
    // The keypad beside a standard door starts at x 876; the HUD holds the corners.
    const Rectangle clear{115, 200, 876 - 115, 760 - 200};
    // The clear area spans x 115 to 876 and y 200 to 760, and a printer may overstep it by the
    // tolerance of 1 at most.
    for (const char* printer : {"Printer_GD", "Printer2_GD", "Printerc_GD", "Copier_GD"}) {
        SCOPED_TRACE(printer);
        auto& room = enter(roomWithDoor("Winlevel5_GD"));
        com::quorvane::display::Actor& actor = room.createActor(&named(printer), 1);
        platform::MovieClip& clip = clipOf(actor);
        ASSERT_EQ(clip.totalFrames(), 3);
        // The three frames are measured one by one, since a later frame may be drawn larger than
        // the first.
        for (int frame = 1; frame <= 3; ++frame) {
            actor.playAnim(frame);
            const Rectangle r = clip.getBounds(nullptr);
            EXPECT_TRUE(arttest::inside(r, clear, 1)) << frame << ": " << arttest::text(r);
            EXPECT_GE(r.width, 88);
        }
        // Plays frame 2 and then falls back to the idle frame, set to 3 here. The "anim" clip is
        // looked up afterwards, while frame 2 is showing.
        actor.setIdle(3).playAnim(2, com::quorvane::display::Actor::IDLE());
        auto* anim = dynamic_cast<platform::MovieClip*>(clip.getChildByName("anim"));
        ASSERT_NE(anim, nullptr);
        EXPECT_GT(anim->totalFrames(), 30) << "the sheet comes out, not jumps out";
        platform.advance(900);
        shot(std::string("printing_") + printer);
        // With the 900 ms before the shot this makes 2900 ms, by which time the clip must have
        // ended and handed over to frame 3.
        platform.advance(2000);
        EXPECT_EQ(clip.currentFrame(), 3) << "printed, once the clip has run";
        shot(std::string("printed_") + printer);
        // Takes the printer away before the next one is tried.
        actor.removeSelf();
    }
}

TEST_F(KindArt, TheCoderShowsItsDigitsOnKeysThatSinkWhilePressedInsideTheFrame)
{
    auto& room = enter(roomWithDoor("Winlevel4_GD"));
    room.createPopup(&Runequay::KindPopups::of(Runequay::LevelTable::row(94), Runequay::KindPopups::CODER));
    auto* coder = dynamic_cast<com::quorvane::Ventora::PopupExtension*>(com::quorvane::Ventora::PopupScreen::popup());
    ASSERT_NE(coder, nullptr);
    // Gives the popup time to finish opening before its bounds are measured.
    platform.advance(600);
    // Spans x 240 to 1040 and y 190 to 770, centred on 640, 480.
    const Rectangle board{240, 190, 800, 580};
    EXPECT_TRUE(arttest::inside(coder->raw()->getBounds(nullptr), board, 1))
        << arttest::text(coder->raw()->getBounds(nullptr));
    for (int i = 0; i < 4; ++i) {
        auto& key = dynamic_cast<platform::MovieClip&>(*coder->getInner("btn" + std::to_string(i)));
        EXPECT_EQ(key.totalFrames(), 2);
        EXPECT_GE(key.getBounds(nullptr).width, 88);
        EXPECT_EQ(dynamic_cast<platform::TextField&>(*coder->getInner("letter" + std::to_string(i))).text(),
                  std::to_string(i));
    }
    // Wraps the strip anew at each call and gives "?" when there is no text at all, so an absent
    // text cannot pass for the cleared one.
    auto strip = [&] { return com::quorvane::display::TextExtend(coder->getInner("txt")).text().value_or("?"); };
    EXPECT_EQ(strip(), "") << "cleared at the start";
    // Neither sorted nor starting at 0, so 203 also proves that digits are added in the order
    // pressed.
    for (const char* key : {"btn2", "btn0", "btn3"})
        tap(*coder->getInner(key));
    EXPECT_EQ(strip(), "203");
    auto& held = *coder->getInner("btn2");
    // The bounds are taken before the press and used again for the release, so both land on the
    // same point even if the pressed frame is drawn elsewhere.
    const Rectangle at = held.getBounds(nullptr);
    platform.pointerDown(at.x + at.width / 2, at.y + at.height / 2);
    platform.advance(30);
    EXPECT_EQ(dynamic_cast<platform::MovieClip&>(held).currentFrame(), 2) << "down while held";
    shot("coder_held");
    platform.pointerUp(at.x + at.width / 2, at.y + at.height / 2);
}

// Turns the first wheel to 4 and the second to 3, one tap a step. This safe has no handle to
// press: the popup closes once both digits stand.
TEST_F(KindArt, TheMarketSafeOpensWithItsCodeInItsDrawnRoom)
{
    auto& room = enter(Runequay::LevelTable::row(22));
    const platform::Class& safe = named("Jacketsafe_GD");
    tap(*room.getItem(&safe));
    auto* popup = dynamic_cast<com::quorvane::Ventora::PopupExtension*>(com::quorvane::Ventora::PopupScreen::popup());
    ASSERT_NE(popup, nullptr);
    platform.advance(600);
    shot("safe22_closed");
    for (std::size_t i = 0; i < 2; ++i)
        for (int turns = 0; turns < 10; ++turns) {
            auto& wheel =
                dynamic_cast<com::quorvane::display::TextContainer&>(*popup->getChildByName("num" + std::to_string(i)));
            // "43"[i] picks the digit for wheel i. Ten turns cover a whole wheel, so a digit that
            // never shows ends the loop and the check on the popup fails.
            if (wheel.text() == std::string(1, "43"[i]))
                break;
            tap(wheel);
        }
    EXPECT_EQ(com::quorvane::Ventora::PopupScreen::popup(), nullptr);
    // Opening replaces the item that takes taps with a plain actor of the same graphic, left on
    // frame 2.
    EXPECT_EQ(room.getItem(&safe), nullptr) << "the open safe takes no taps";
    ASSERT_NE(room.getActor(&safe), nullptr);
    EXPECT_EQ(room.getActor(&safe)->currentFrame(), 2);
    platform.advance(600);
    shot("safe22_open");
}

} // namespace
