/*
 * Runs the swap puzzle: pieces are cut on the CREATE event, then shuffled, placed and shown by
 * start, which has to come later. The first click marks a piece and the second swaps it with
 * another, after which checkSolved compares each piece's present place with its home. The list
 * stays in grid order throughout, so a piece's index in it is also its current place. The game
 * ends with DONE, LOSE or destruction, or is closed down early when a saved state says it is
 * solved already.
 */
#include "engine/SwitchPuzzleMinigame/SwitchPuzzleGame.h"

#include "engine/SwitchPuzzleMinigame/Part.h"
#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/EngineTimer.h"
#include "engine/display/Shade.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVMath.h"
#include "engine/utils/Utils.h"
#include "platform/display/MouseEvent.h"

#include <utility>

namespace com::quorvane::SwitchPuzzleMinigame {

using display::events::EngineEvent;
using display::events::ScreenEvent;
using Ventora::events::HelperEvent;

PLATFORM_DEFINE_CLASS(SwitchPuzzleGame, "com.quorvane.SwitchPuzzleMinigame::SwitchPuzzleGame",
                      Ventora::Minigame::staticClass())

namespace {

constexpr uint32_t SHADE_COLOR = 0x0000FF;
constexpr double SHADE_MARGIN = 2;
constexpr unsigned DONE_DELAY = 1000;

} // namespace

SwitchPuzzleGame::SwitchPuzzleGame(const platform::Class* graphicsClass, const platform::Class& puzzleGraphics,
                                   unsigned sliceNum, platform::Point sliceSize, platform::Point sliceRow,
                                   std::optional<platform::Point> loc, platform::RefPtr<display::EngineTimer> timer,
                                   Sounds sounds, std::optional<platform::GlowFilter> selectedFilter)
    : Minigame(graphicsClass), _settings(Settings::make(puzzleGraphics, sliceNum, sliceSize, sliceRow, loc,
                                                        std::move(timer), std::move(sounds), selectedFilter))
{
    addEventListener(ScreenEvent::CREATE, this, &SwitchPuzzleGame::create);
    addEventListener(EngineEvent::DESTROY, this, &SwitchPuzzleGame::onDestroy);
}

void SwitchPuzzleGame::create(ScreenEvent&)
{
    removeEventListener(ScreenEvent::CREATE, this, &SwitchPuzzleGame::create);
    std::vector<platform::Ref<platform::BitmapData>> pieces =
        _settings.grid.cut(*_settings.puzzleGraphics, _settings.sliceNum);
    _parts.clear();
    for (unsigned i = 0; i < pieces.size(); ++i) {
        // The index in picture order is the piece's home, so it has to be taken here, before start
        // shuffles the list.
        auto piece = platform::make<Part>(pieces[i], i);
        piece->setVisible(false);
        addChild(*piece);
        _parts.push_back(piece);
    }
}

void SwitchPuzzleGame::start()
{
    // From here on the order of the list is the order on the grid: whichever piece lands at index
    // k is put at the corner of place k.
    _parts = utils::QVMath::randomizeVector(_parts);
    for (unsigned k = 0; k < _parts.size(); ++k) {
        Part& piece = _parts[k].get();
        piece.setCurrentIndex(k);
        platform::Point at = _settings.grid.corner(k);
        piece.setX(_settings.loc.x + at.x);
        piece.setY(_settings.loc.y + at.y);
        piece.setVisible(true);
        piece.addEventListener(platform::MouseEvent::CLICK, this, &SwitchPuzzleGame::click);
    }
    if (display::EngineTimer* timer = _settings.timer.get()) {
        timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &SwitchPuzzleGame::over);
        timer->reset();
        timer->start();
        addChild(*timer);
    }
    // Covers a shuffle that happens to leave every piece at home; otherwise this sends a first
    // CHANGE with false.
    checkSolved();
}

void SwitchPuzzleGame::click(platform::MouseEvent& e)
{
    auto* piece = dynamic_cast<Part*>(e.currentTarget());
    if (!piece)
        return;
    // The selection is held weakly, so if the piece has gone this reads as null and the click
    // counts as a first one.
    Part* selected = _selected.get();
    if (!selected) {
        playIfAny(_settings.sounds.choose);
        _selected = platform::Weak<Part>(platform::Ref<Part>(*piece));
        highlight(*piece);
        return;
    }
    unhighlight(*selected);
    // Cleared before the pieces are compared, so a second click on the same piece just deselects
    // it, with no sound, swap or check.
    _selected = {};
    if (selected == piece)
        return;
    playIfAny(_settings.sounds.move);
    swap(*selected, *piece);
    checkSolved();
}

void SwitchPuzzleGame::highlight(Part& piece)
{
    // unhighlight makes the same choice between shade and filter, so a change to one branch needs
    // its counterpart there.
    if (utils::Utils::isMobile())
        display::Shade::create(piece, SHADE_COLOR, SHADE_MARGIN);
    else
        piece.setFilters({_settings.selectedFilter});
    // Above its shade, which then shows only as a border around it.
    setChildIndex(piece, numChildren() - 1);
}

void SwitchPuzzleGame::unhighlight(Part& piece)
{
    if (utils::Utils::isMobile())
        display::Shade::remove(piece);
    else
        piece.setFilters({});
}

void SwitchPuzzleGame::swap(Part& a, Part& b)
{
    // The position and both indices are saved first because the lines below overwrite them. With a
    // at place 2 and b at place 5, a ends with b's position and index 5, and b with a's old
    // position and index 2.
    const double ax = a.x(), ay = a.y();
    const unsigned ai = a.currentIndex(), bi = b.currentIndex();
    a.setX(b.x());
    a.setY(b.y());
    b.setX(ax);
    b.setY(ay);
    a.setCurrentIndex(bi);
    b.setCurrentIndex(ai);
    // Keeps each piece's index in the list equal to its current place. The std prefix is needed,
    // as a plain swap would find this member function.
    if (ai < _parts.size() && bi < _parts.size())
        std::swap(_parts[ai], _parts[bi]);
}

void SwitchPuzzleGame::checkSolved()
{
    for (const platform::Ref<Part>& piece : _parts)
        if (piece->currentIndex() != piece->solvedIndex()) {
            // One misplaced piece settles the answer, so each unsolved check sends exactly one
            // CHANGE.
            dispatchEvent(HelperEvent(HelperEvent::CHANGE, false));
            return;
        }
    // In this mode a solved picture is only reported; the pieces stay clickable, the timer is left
    // alone and play goes on.
    if (infinite()) {
        dispatchEvent(HelperEvent(HelperEvent::CHANGE, true));
        return;
    }
    setSolved();
    // Stops clicks and timeout before the delay begins, so nothing can undo the win or send LOSE
    // meanwhile. The pieces remain children of the game and stay in view.
    destroyParts();
    dropTimer();
    disableCloseButton();
    playIfAny(_settings.sounds.win);
    delay([this] { dispatchEvent(HelperEvent(HelperEvent::DONE)); }, DONE_DELAY);
}

void SwitchPuzzleGame::over(platform::TimerEvent&)
{
    for (const platform::Ref<Part>& piece : _parts)
        piece->removeEventListener(platform::MouseEvent::CLICK, this, &SwitchPuzzleGame::click);
    dropTimer();
    dispatchEvent(HelperEvent(HelperEvent::LOSE));
}

void SwitchPuzzleGame::destroyParts()
{
    for (const platform::Ref<Part>& piece : _parts)
        piece->removeEventListener(platform::MouseEvent::CLICK, this, &SwitchPuzzleGame::click);
    _parts.clear();
}

void SwitchPuzzleGame::dropTimer()
{
    if (display::EngineTimer* timer = _settings.timer.get()) {
        timer->stop();
        timer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &SwitchPuzzleGame::over);
    }
    // With the reference gone, a repeated call, such as the one from onDestroy after a win, has
    // nothing to do.
    _settings.timer = nullptr;
}

void SwitchPuzzleGame::stopListening()
{
    removeEventListener(ScreenEvent::CREATE, this, &SwitchPuzzleGame::create);
    removeEventListener(EngineEvent::DESTROY, this, &SwitchPuzzleGame::onDestroy);
}

void SwitchPuzzleGame::onDestroy(EngineEvent&)
{
    stopListening();
    destroyParts();
    dropTimer();
}

void SwitchPuzzleGame::loadSavedState(const platform::Record& data)
{
    // The base class has to take in the record first, as isSolved is asked right after.
    Minigame::loadSavedState(data);
    if (!isSolved())
        return;
    // With the CREATE listener removed, a puzzle already solved is not cut into pieces again; the
    // DESTROY listener can go too, because its work is done here.
    stopListening();
    destroyParts();
    dropTimer();
}

} // namespace com::quorvane::SwitchPuzzleMinigame
