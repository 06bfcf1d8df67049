/*
 * Shows one page of level buttons at a time and turns clicks into page changes, closing or
 * entering a level. The constructor picks the page of the current level, but the buttons are made
 * when the panel reaches the stage, and made anew for each page turn. A button carries its level
 * in its name, which the click handler reads back. Every way out passes through destroy(), whose
 * flag also silences later clicks.
 */
#include "game/screens/LevelselectBase.h"

#include "engine/utils/QVSoundController.h"
#include "game/registry/ENUM.h"
#include "game/screens/PanelPlacing.h"
#include "game/screens/PressLook.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace Runequay {

using com::quorvane::utils::QVSoundController;

PLATFORM_DEFINE_CLASS(LevelselectBase, "Runequay::LevelselectBase",
                      com::quorvane::display::SettingsScreen::staticClass())

namespace {

constexpr std::string_view LEVEL_PREFIX = "lvl";

/// The page that holds the level being played; the tutorial opens the first page.
unsigned pageOf(unsigned currentLevel, unsigned itemsOnScreen)
{
    // The current level counts one ahead of the button numbers, so with twelve a page 13 gives 11
    // / 12 = 0 and start 1, while 14 gives 12 / 12 = 1 and start 13. The signed type and the clamp
    // keep the tutorial from wrapping round.
    long pages = (static_cast<long>(currentLevel) - 2) / static_cast<long>(itemsOnScreen);
    return 1 + itemsOnScreen * static_cast<unsigned>(pages < 0 ? 0 : pages);
}

void setTakesClicks(platform::DisplayObject& o, bool on)
{
    if (auto* io = dynamic_cast<platform::InteractiveObject*>(&o))
        io->setMouseEnabled(on);
}

unsigned levelOf(const platform::DisplayObject& button)
{
    std::string_view name = button.name();
    // Stays 0 when the name lacks the prefix or has no number after it; "lvl17" gives 17.
    unsigned level = 0;
    if (name.starts_with(LEVEL_PREFIX))
        std::from_chars(name.data() + LEVEL_PREFIX.size(), name.data() + name.size(), level);
    return level;
}

} // namespace

LevelselectBase::LevelselectBase(const platform::Class* graphicsClass, const platform::Class* itemGraphics,
                                 unsigned itemsOnScreen, platform::Point startLoc, platform::Point gap,
                                 unsigned itemsPerRow)
    : SettingsScreen(graphicsClass), _itemGraphics(itemGraphics), _itemsOnScreen(itemsOnScreen), _startLoc(startLoc),
      _gap(gap), _itemsPerRow(itemsPerRow), _pageStart(itemsOnScreen ? pageOf(ENUM::currentLevel(), itemsOnScreen) : 1),
      _closebtn(*getInner("closebtn", false, true)), _leftbtn(*getInner("leftbtn")), _rightbtn(*getInner("rightbtn"))
{
    // The initialisers run before this check, which is why the page start tests for a zero page
    // size itself before dividing.
    if (!itemGraphics || itemsOnScreen == 0 || itemsPerRow == 0)
        throw std::invalid_argument("A level select needs a button graphic and a page of at least one row");
    for (platform::DisplayObject* button : {&_closebtn.get(), &_leftbtn.get(), &_rightbtn.get()})
        button->addEventListener(platform::MouseEvent::CLICK, this, &LevelselectBase::onClick);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &LevelselectBase::onAdded);
}

void LevelselectBase::onAdded(platform::Event& e)
{
    if (e.target() != this)
        return;
    // Done on each arrival on the stage; buildPage() clears the old buttons first, so coming back
    // does not double them.
    screens::centreVertically(*this);
    buildPage();
}

void LevelselectBase::setArrow(platform::DisplayObject& arrow, bool on)
{
    // An arrow with several frames stays visible and shows frame 2 when usable, 1 when not; one
    // with a single frame is hidden instead. Either way it stops taking clicks when off.
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&arrow); clip && clip->totalFrames() > 1) {
        clip->gotoAndStop(on ? 2 : 1);
        clip->setButtonMode(on);
        clip->setMouseChildren(false);
    } else {
        arrow.setVisible(on);
    }
    setTakesClicks(arrow, on);
}

void LevelselectBase::buildPage()
{
    const unsigned lastLevel = ENUM::numLevels() - 1;
    setArrow(_leftbtn, _pageStart != 1);
    // With a last level of 29, the page starting at 13 has a next one (25 <= 29), and the page
    // starting at 25 has none (37 > 29).
    setArrow(_rightbtn, _pageStart + _itemsOnScreen <= lastLevel);
    removeButtons();

    // The furthest level reached, as the player counts levels.
    const long furthest = static_cast<long>(ENUM::levelReached()) - 1;
    platform::Point at = _startLoc;
    // The last page may be short: the loop ends at the last level.
    for (unsigned n = _pageStart; n < _pageStart + _itemsOnScreen && n <= lastLevel; ++n) {
        platform::Ref<platform::Object> made = _itemGraphics->construct();
        auto* button = dynamic_cast<platform::MovieClip*>(&made.get());
        if (!button)
            throw std::logic_error(_itemGraphics->textForm() + " is not a clip of level states");
        button->setX(at.x);
        button->setY(at.y);
        at.x += _gap.x;
        // Moves to a new row after a full one. With four a row and page start 13, button 16 gives
        // 16 + 13 - 1 = 28, divisible by 4, so 17 begins the next row. The page's last button
        // starts no row.
        if (n != 1 && n % _itemsOnScreen != 0 && (n + _pageStart - 1) % _itemsPerRow == 0) {
            at.x = _startLoc.x;
            at.y += _gap.y;
        }

        const long level = n;
        // With level 6 reached, furthest is 5: buttons 1 to 4 are solved, 5 is the furthest and 6
        // onwards are locked.
        int frame = level > furthest ? LOCKED : level == furthest ? FURTHEST : SOLVED;
        button->gotoAndStop(frame);
        button->setMouseChildren(false);
        if (frame == LOCKED) {
            // A locked button gets no listener either, so it cannot lead to a level.
            button->setMouseEnabled(false);
        } else {
            button->setButtonMode(true);
            button->addEventListener(platform::MouseEvent::CLICK, this, &LevelselectBase::onLevelClick);
            screens::pressLook(*button);
        }
        if (auto* txt = dynamic_cast<platform::TextField*>(button->getChildByName("txt")))
            txt->setText(std::to_string(n));
        // levelOf() reads the level back from this name, so both must use the same prefix.
        button->setName(std::string(LEVEL_PREFIX) + std::to_string(n));
        addChild(*button);
        _buttons.emplace_back(*button);
    }
}

void LevelselectBase::removeButtons()
{
    for (auto& button : _buttons) {
        // Locked buttons never had this listener; they go through the same removal.
        button->removeEventListener(platform::MouseEvent::CLICK, this, &LevelselectBase::onLevelClick);
        setTakesClicks(button, false);
        if (button->parent() == this)
            removeChild(*button);
    }
    _buttons.clear();
}

void LevelselectBase::onClick(platform::MouseEvent& e)
{
    QVSoundController::playSound("hudhit");
    auto* target = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (_closed || !target)
        return;
    if (target == &_closebtn.get()) {
        destroy();
    } else if (target == &_leftbtn.get() && _pageStart > _itemsOnScreen) {
        // The test above keeps the unsigned start from dropping below 1: 13 becomes 1, and 1
        // stays.
        _pageStart -= _itemsOnScreen;
        buildPage();
    } else if (target == &_rightbtn.get() && _pageStart + _itemsOnScreen <= ENUM::numLevels() - 1) {
        _pageStart += _itemsOnScreen;
        buildPage();
    }
}

void LevelselectBase::onLevelClick(platform::MouseEvent& e)
{
    auto* button = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (_closed || !button)
        return;
    QVSoundController::playSound("hudhit");
    // Read before destroy(), which unhooks and drops the page's buttons.
    unsigned level = levelOf(*button);
    destroy();
    // The room on screen stays until the chosen one's pictures are in; the registry drops the
    // entry if the game has moved on before then.
    ENUM::specificLevel(level);
}

void LevelselectBase::destroy(bool dontDispatch)
{
    if (_closed)
        return;
    // Set before the teardown, so a nested or repeated call returns at once.
    _closed = true;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &LevelselectBase::onAdded);
    for (platform::DisplayObject* button : {&_closebtn.get(), &_leftbtn.get(), &_rightbtn.get()})
        button->removeEventListener(platform::MouseEvent::CLICK, this, &LevelselectBase::onClick);
    removeButtons();
    SettingsScreen::destroy(dontDispatch);
}

} // namespace Runequay
