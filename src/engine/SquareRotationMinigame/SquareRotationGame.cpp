/*
 * Runs the rotation puzzle from the creation of its screen to a win, a loss or its destruction.
 * The CREATE event cuts the picture into hidden pieces; start has to follow it, since it places,
 * turns and shows what was cut, and it sets off the timer if there is one. Each click then turns
 * one piece and tests the whole list. A win reports DONE after a delay and a timeout reports LOSE
 * at once; both remove the click and timer listeners, so the other ending cannot follow.
 */
#include "engine/SquareRotationMinigame/SquareRotationGame.h"

#include "engine/SquareRotationMinigame/Part.h"
#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/EngineTimer.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVMath.h"
#include "platform/display/MouseEvent.h"

#include <utility>

namespace com::quorvane::SquareRotationMinigame {

using display::events::EngineEvent;
using display::events::ScreenEvent;
using Ventora::events::HelperEvent;

PLATFORM_DEFINE_CLASS(SquareRotationGame, "com.quorvane.SquareRotationMinigame::SquareRotationGame",
                      Ventora::Minigame::staticClass())

namespace {

constexpr unsigned DONE_DELAY = 1000;
constexpr double LAST_QUARTER = 3;

} // namespace

SquareRotationGame::SquareRotationGame(const platform::Class* graphicsClass, const platform::Class& puzzleGraphics,
                                       unsigned sliceNum, platform::Point sliceSize, platform::Point sliceRow,
                                       std::optional<platform::Point> loc, platform::RefPtr<display::EngineTimer> timer,
                                       Sounds sounds, std::optional<platform::GlowFilter> selectedFilter)
    : Minigame(graphicsClass), _settings(Settings::make(puzzleGraphics, sliceNum, sliceSize, sliceRow, loc,
                                                        std::move(timer), std::move(sounds), selectedFilter))
{
    addEventListener(ScreenEvent::CREATE, this, &SquareRotationGame::create);
    addEventListener(EngineEvent::DESTROY, this, &SquareRotationGame::onDestroy);
}

void SquareRotationGame::create(ScreenEvent&)
{
    removeEventListener(ScreenEvent::CREATE, this, &SquareRotationGame::create);
    _parts.clear();
    for (const platform::Ref<platform::BitmapData>& picture :
         _settings.grid.cut(*_settings.puzzleGraphics, _settings.sliceNum)) {
        auto piece = platform::make<Part>(picture);
        // Hidden until start has given the piece its place and its turn, so the picture never
        // shows uncut at the origin.
        piece->setVisible(false);
        addChild(*piece);
        _parts.push_back(piece);
    }
}

void SquareRotationGame::start()
{
    // A piece is positioned by its centre, not its corner: with slices of 80 by 60, the piece
    // whose corner is at (80, 0) goes to (120, 30), plus the puzzle's own location.
    const platform::Point half{_settings.grid.sliceSize.x / 2, _settings.grid.sliceSize.y / 2};
    for (unsigned k = 0; k < _parts.size(); ++k) {
        Part& piece = _parts[k].get();
        platform::Point at = _settings.grid.corner(k);
        piece.setX(_settings.loc.x + at.x + half.x);
        piece.setY(_settings.loc.y + at.y + half.y);
        piece.setVisible(true);
        piece.setTurn(unsigned(utils::QVMath::randomRange(0, LAST_QUARTER)));
        piece.addEventListener(platform::MouseEvent::CLICK, this, &SquareRotationGame::click);
    }
    // Without a timer the puzzle has no time limit, and LOSE is never sent.
    if (display::EngineTimer* timer = _settings.timer.get()) {
        timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &SquareRotationGame::over);
        timer->reset();
        timer->start();
        addChild(*timer);
    }
}

void SquareRotationGame::click(platform::MouseEvent& e)
{
    auto* piece = dynamic_cast<Part*>(e.currentTarget());
    if (!piece)
        return;
    piece->setTurn(piece->turn() + 1);
    playIfAny(_settings.sounds.rotate);
    checkSolved();
}

void SquareRotationGame::checkSolved()
{
    for (const platform::Ref<Part>& piece : _parts)
        if (piece->turn() != 0)
            return;
    // Only the list and the click listeners go; the pieces stay children of the game, so the
    // finished picture remains in view during the delay. Dropping the timer here keeps it from
    // running out in that time.
    destroyParts();
    dropTimer();
    disableCloseButton();
    playIfAny(_settings.sounds.win);
    delay([this] { dispatchEvent(HelperEvent(HelperEvent::DONE)); }, DONE_DELAY);
}

void SquareRotationGame::over(platform::TimerEvent&)
{
    // The list is kept after a loss, unlike after a win, but the pieces no longer answer clicks.
    for (const platform::Ref<Part>& piece : _parts) {
        piece->removeEventListener(platform::MouseEvent::CLICK, this, &SquareRotationGame::click);
        piece->setButtonMode(false);
    }
    dropTimer();
    dispatchEvent(HelperEvent(HelperEvent::LOSE));
}

void SquareRotationGame::destroyParts()
{
    // After a win the list is already empty, so the later call from onDestroy passes over this
    // loop.
    for (const platform::Ref<Part>& piece : _parts) {
        piece->removeEventListener(platform::MouseEvent::CLICK, this, &SquareRotationGame::click);
        piece->setButtonMode(false);
    }
    _parts.clear();
}

void SquareRotationGame::dropTimer()
{
    if (display::EngineTimer* timer = _settings.timer.get()) {
        timer->stop();
        timer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &SquareRotationGame::over);
    }
    // Clearing the reference makes a second call do nothing, which matters because a finished game
    // is dropped once more by onDestroy.
    _settings.timer = nullptr;
}

void SquareRotationGame::onDestroy(EngineEvent&)
{
    // Still registered if the game is destroyed before its screen was created.
    removeEventListener(ScreenEvent::CREATE, this, &SquareRotationGame::create);
    removeEventListener(EngineEvent::DESTROY, this, &SquareRotationGame::onDestroy);
    destroyParts();
    dropTimer();
}

} // namespace com::quorvane::SquareRotationMinigame
