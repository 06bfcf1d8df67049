#pragma once
// The safe, printer and side-puzzle rooms on the level rooms' headless stage, with the HUD and
// the hint system that their popups ask for. Every graphic that these rooms and popups name is
// drawn in code under its name: room things as clips of three frames (the second holding an
// "anim" clip) at places of their own, clear of the keypad hotspot and the door; safes with
// their digit windows; the coder, order and wires boards with their keys, buttons and lights.

#include "game/hint/HintFixture.h"

#include "game/kinds/KindClasses.h"
#include "game/kinds/OrderContent.h"
#include "game/kinds/PictureContent.h"
#include "game/kinds/PrinterContent.h"
#include "game/kinds/PuzzleContent.h"
#include "game/kinds/PuzzlePopup.h"
#include "game/kinds/SafeCode.h"
#include "game/kinds/SafeContent.h"
#include "game/kinds/WiresContent.h"

#include "support/Drawn.h"

#include "WiresSolver.h"

#include "engine/Ventora/UseItem.h"
#include "engine/display/TextContainer.h"

#include <string>

namespace kindstest {

using com::quorvane::Ventora::PopupExtension;
using com::quorvane::Ventora::PopupScreen;

/// Where each kind of room thing stands.
namespace at {
constexpr platform::Rectangle SAFE{200, 620, 140, 140};
constexpr platform::Rectangle GUIDE{380, 620, 120, 120};
constexpr platform::Rectangle PROP{560, 780, 120, 120};
constexpr platform::Rectangle PRINTER{760, 620, 160, 160};
constexpr platform::Rectangle PUZZLE{380, 780, 120, 120};
constexpr platform::Rectangle CURTAIN{960, 600, 150, 150};
} // namespace at

inline const platform::Class& named(std::string_view name) { return platform::ClassRegistry::global().get(name); }

struct KindsFixture : hinttest::HintFixture {
    Runequay::InteractiveScreenGpu* room = nullptr;

    KindsFixture()
    {
        drawRooms();
        drawPopups();
        Runequay::registerKindClasses();
        for (const char* sound :
             {"punews_GD_buttons", "pickup_puzzle", "drop_puzzle", "turn_puzzle", "plug", "unplug", "turn_dial",
              "curtain_f2", "level6_Mushroomswitch", "level90_Printer_f2", "level94_Copier_f2"})
            com::quorvane::utils::AssetManagerWrapper::enqueue("snds/" + std::string(sound) + ".mp3");
    }

    static void thing(std::string_view name, platform::Rectangle r)
    {
        if (!name.empty() && !platform::ClassRegistry::global().find(name))
            gametest::clipGraphic(std::string(name), 3, r, 2);
    }
    static void picture(std::string_view name)
    {
        if (!name.empty())
            testsupport::drawn(std::string(name), 700, 528, 0x6A4A2A);
    }
    static void drawRooms()
    {
        for (const Runequay::SafeContent& s : Runequay::SafeContent::all()) {
            // The prop of level 35 lies over the safe, to show that taps pass through it.
            thing(s.safe, at::SAFE);
            thing(s.prop, s.level == 35 ? at::SAFE : at::PROP);
            thing(s.guide, at::GUIDE);
            if (!s.guide.empty())
                picture(s.guidePicture());
            picture(s.clue);
        }
        for (const Runequay::PrinterContent& p : Runequay::PrinterContent::all()) {
            thing(p.box, at::SAFE);
            thing(p.printer, at::PRINTER);
            thing(p.guide, at::GUIDE);
            thing(p.puzzle, at::PUZZLE);
            if (!p.guide.empty())
                picture(Runequay::guidePictureOf(p.guide));
            picture(p.printout);
        }
        for (const Runequay::PuzzleContent& p : Runequay::PuzzleContent::all()) {
            thing(p.spot, at::SAFE);
            thing(p.guide, at::GUIDE);
            thing(p.curtain, at::CURTAIN);
            if (!p.guide.empty())
                picture(Runequay::guidePictureOf(p.guide));
            picture(p.maze);
        }
    }
    static void drawPopups()
    {
        using testsupport::box;
        using testsupport::clip;
        using testsupport::text;
        for (const Runequay::SafeCode& s : Runequay::SafeCode::all()) {
            std::vector<testsupport::Part> parts{box("closebtn", {1000, 200, 112, 112}, 0xB03030)};
            for (std::size_t i = 0; i < s.code.size(); ++i)
                parts.push_back(text("num" + std::to_string(i), {340 + double(i) * 170, 400, 150, 150}));
            // The four-wheel boxes try their code with a handle; the rest after every step.
            if (s.code.size() == 4)
                parts.push_back(box("btndone", {560, 620, 160, 100}, 0x2E7D54));
            testsupport::drawn(std::string(s.graphic), 1280, 960, 0x1B2233, parts);
        }
        std::vector<testsupport::Part> coder{text("txt", {440, 240, 400, 100})};
        for (int i = 0; i < 4; ++i) {
            coder.push_back(clip("btn" + std::to_string(i), {300 + double(i) * 180, 480, 150, 150}));
            coder.push_back(text("letter" + std::to_string(i), {300 + double(i) * 180, 480, 150, 150}));
        }
        testsupport::drawn("Punews_GD", 1280, 960, 0, coder);
        for (const Runequay::OrderContent& o : Runequay::OrderContent::all()) {
            std::vector<testsupport::Part> buttons;
            for (unsigned i = 0; i < o.buttons(); ++i)
                buttons.push_back(clip("btn" + std::to_string(i), {200 + double(i) * 150, 420, 130, 130}, 4));
            testsupport::drawn(std::string(o.graphic), 1280, 960, 0, buttons);
        }
        for (const Runequay::PictureContent& p : Runequay::PictureContent::all()) {
            testsupport::drawn(std::string(p.picture), p.pieceSize * p.perRow, p.pieceSize * p.rows(), 0x4A6A8A);
            if (!p.graphic.empty())
                testsupport::drawn(std::string(p.graphic), 1280, 960, 0, {box("frame", {220, 210, 840, 540})});
        }
        for (const Runequay::WiresContent& w : Runequay::WiresContent::all()) {
            std::vector<testsupport::Part> lights;
            for (int j = 0; j < 4; ++j)
                lights.push_back(clip("sol" + std::to_string(j), {400 + double(j) * 130, 200, 80, 80}));
            testsupport::drawn(std::string(w.board), 1280, 960, 0, lights);
            for (std::string_view plug : w.plugs)
                testsupport::drawn(std::string(plug), 0, 0, 0, {box("face", {-70, 0, 70, 70}, 0x8A7A3A)});
        }
    }

    /// Shows the level's room afresh, as the registry does: the room shown before goes with its popups.
    Runequay::InteractiveScreenGpu& go(unsigned level)
    {
        if (view->shownScreen()) {
            engine->destroyPopups();
            engine->removeScreen(com::quorvane::display::View::currentScreenClass());
        }
        room = &enter(level);
        return *room;
    }
    /// Taps the middle of where `r` lies in the room.
    void tapAt(platform::Rectangle r)
    {
        platform.pointerDown(r.x + r.width / 2, r.y + r.height / 2);
        platform.advance(30);
        platform.pointerUp(r.x + r.width / 2, r.y + r.height / 2);
        platform.advance(30);
    }
    /// The popup open now, a puzzle or a plain picture, or null.
    [[nodiscard]] static com::quorvane::display::Screen* popup() { return PopupScreen::popup(); }
    /// The puzzle open now; throws when there is none.
    [[nodiscard]] static PopupExtension& opened()
    {
        if (auto* p = dynamic_cast<PopupExtension*>(popup()))
            return *p;
        throw std::runtime_error("no puzzle is open");
    }
    /// A picture of that graphic is open in the frame.
    [[nodiscard]] static bool shows(std::string_view graphic)
    {
        com::quorvane::display::Screen* p = PopupScreen::popup();
        return p && p->graphicsDesignClass() == &named(graphic);
    }
    [[nodiscard]] bool clickable(std::string_view graphic) const
    {
        return dynamic_cast<com::quorvane::Ventora::UseItem*>(room->getItem(&named(graphic)));
    }
    /// The frame that the room's actor or item of that graphic shows, or 0 when it has none.
    [[nodiscard]] int frameOf(std::string_view graphic) const
    {
        com::quorvane::display::Actor* actor = room->getActor(&named(graphic));
        if (!actor)
            actor = room->getItem(&named(graphic));
        return actor ? int(actor->currentFrame()) : 0;
    }
    static com::quorvane::display::TextContainer& wheel(PopupExtension& safe, std::size_t i)
    {
        return dynamic_cast<com::quorvane::display::TextContainer&>(*safe.getChildByName("num" + std::to_string(i)));
    }
    /// Turns each wheel to its digit of `code`, and tries it with the handle where there is one.
    void dial(PopupExtension& safe, std::string_view code)
    {
        for (std::size_t i = 0; i < code.size(); ++i)
            for (int turns = 0; wheel(safe, i).text() != std::string(1, code[i]); ++turns) {
                if (turns == 10)
                    throw std::runtime_error("a wheel never shows " + std::string(1, code[i]));
                tap(wheel(safe, i));
            }
        if (platform::DisplayObject* done = safe.getInner("btndone", true))
            tap(*done);
    }
    /// Presses the coder's keys of these digits.
    void press(PopupExtension& coder, std::string_view digits)
    {
        for (char d : digits)
            tap(*coder.getInner("btn" + std::string(1, d)));
    }
    /// Opens the room's safe and finds its code.
    void openSafe(unsigned level, platform::Rectangle where = at::SAFE)
    {
        tapAt(where);
        dial(opened(), Runequay::SafeCode::of(level).code);
    }
    /// Taps the close button of whatever popup is open: its own, or the frame's.
    void closeOpened()
    {
        for (platform::DisplayObject* at = PopupScreen::popup(); at; at = at->parent())
            if (auto* layer = dynamic_cast<PopupScreen*>(at)) {
                tap(*layer->closebtn());
                return;
            }
        throw std::runtime_error("no popup is open");
    }

    /// Lays every piece of a picture puzzle right by taps, and waits for the popup to close.
    void solvePicture(PopupExtension& puzzle)
    {
        if (auto* turns = dynamic_cast<Runequay::RotationPopup*>(&puzzle)) {
            for (const auto& piece : std::vector(turns->parts()))
                for (unsigned t = piece->turn(); t % 4 != 0; ++t)
                    tap(piece.get());
        } else {
            auto& swaps = dynamic_cast<Runequay::SwapPopup&>(puzzle);
            for (unsigned slot = 0; slot < swaps.parts().size(); ++slot) {
                const auto& parts = swaps.parts();
                if (parts[slot]->solvedIndex() == slot)
                    continue;
                for (const auto& piece : parts)
                    if (piece->solvedIndex() == slot) {
                        auto home = parts[slot];
                        tap(home.get());
                        tap(piece.get());
                        break;
                    }
            }
        }
        platform.advance(1000);
    }
    /// Moves the wire ends until every required pair is joined.
    void solveWires(Runequay::WiresPopup& game, const Runequay::WiresContent& w)
    {
        shots::joinWires(platform, game, w.pairs);
    }
};

} // namespace kindstest
