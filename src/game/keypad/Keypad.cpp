/*
 * Drives a popup on which a word is typed, with blanks beneath the letters and two paid assists. A
 * change leads to check, which schedules the wrong-word feedback once the word is full; DONE leads
 * to solved, which cancels that feedback, then closes the popup after a delay and calls solvedA on
 * the room. An assist arrives as an AssistEvent, turns its button off and may bring it back by
 * timer. setBlankGraphics must be called before the first keypad is built. The blank class and the
 * wrong-word timer are shared by the keypads, the other timers belong to one.
 */
#include "game/keypad/Keypad.h"

#include "game/keypad/AssistEvent.h"
#include "game/keypad/AssistPanel.h"
#include "game/rooms/RegistrySeam.h"

#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/Screen.h"
#include "engine/display/TextExtend.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/particles/Pixelator.h"
#include "engine/utils/QVMath.h"
#include "engine/utils/QVSoundController.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <stdexcept>

namespace Runequay {

using com::quorvane::display::Screen;
using com::quorvane::display::TextExtend;
using com::quorvane::display::View;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::particles::Pixelator;
using com::quorvane::utils::QVMath;
using com::quorvane::utils::QVSoundController;
using com::quorvane::Ventora::events::HelperEvent;

const platform::Class*& Keypad::blankGraphics()
{
    static const platform::Class* blank = nullptr;
    return blank;
}

namespace {

/// One pending wrong-word feedback serves all keypads, for the run of one loop.
struct WrongWordState {
    platform::Loop::TimerId timer = 0;
};

} // namespace

platform::Loop::TimerId& Keypad::wrongWordTimer()
{
    return platform::Platform::current().state<WrongWordState>().timer;
}

void Keypad::setBlankGraphics(const platform::Class* blank) { blankGraphics() = blank; }

// Works on the arguments of the base constructor, before the keypad exists, so the class to name
// in an error has to be passed in.
Keypad::Code::Settings Keypad::prepared(std::optional<Code::Settings> settings, const platform::Class& keypadClass)
{
    if (!settings)
        throw std::logic_error("The keypad '" + keypadClass.name() + "' has no coder settings");
    if (settings->btnsMapping) {
        // Checked before the order is randomised, so the positions in the error are those of the
        // mapping as it was given.
        checkDuplicates(*settings->btnsMapping, keypadClass);
        settings->btnsMapping = QVMath::randomizeVector(*settings->btnsMapping);
    }
    return *settings;
}

void Keypad::checkDuplicates(const Code::Mapping& letters, const platform::Class& keypadClass)
{
    // Compares each pair once and reports the first match: "A", "B", "A" fails with positions 0,2.
    for (std::size_t i = 0; i < letters.size(); ++i)
        for (std::size_t j = i + 1; j < letters.size(); ++j)
            if (letters[i] == letters[j])
                throw std::invalid_argument("Duplicate button value '" + letters[i] +
                                            "', positions in mapping: " + std::to_string(i) + "," + std::to_string(j) +
                                            ". Coder class: '" + keypadClass.name() + "'");
}

Keypad::Code::Sounds Keypad::keySound(Code::Sounds sounds)
{
    // The empty alternative means that no sound was chosen; any other choice passes through
    // unchanged.
    if (std::holds_alternative<std::monostate>(sounds))
        return com::quorvane::utils::SoundKey("keypad_click");
    return sounds;
}

Keypad::Keypad(const platform::Class* graphicsClass, Code::Sounds soundsMapping,
               std::optional<Code::Settings> coderSettingsOverride, unsigned defaultState, std::string btnPrefix,
               std::optional<std::string> mask, std::string letterPrefix, const platform::Class* keypadClass)
    : CoderNew(graphicsClass, keySound(std::move(soundsMapping)),
               prepared(std::move(coderSettingsOverride), keypadClass ? *keypadClass : staticClass()), defaultState,
               std::move(btnPrefix), std::move(mask), std::move(letterPrefix))
{
    if (!blankGraphics())
        throw std::logic_error("Keypad::setBlankGraphics must be called before a keypad is built");
    if (!txt())
        throw std::logic_error("The keypad graphic " + toString() + " has no typed-word field 'txt'");
    // The blanks come first, because each hint letter takes its x from the blank with the same
    // index.
    createBlanks();
    createHintLetters();
    txt()->setTextColor(COLOR_REG);
    addEventListener(EngineEvent::DESTROY, this, &Keypad::onDestroy);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &Keypad::onLoaded);
    addEventListener(ScreenEvent::CREATE, this, &Keypad::onCreate);
}

void Keypad::createBlanks()
{
    TextExtend label(getInner("lettersnumtxt"));
    TextExtend& typed = *txt();
    const std::string& word = solution();
    // The solution is put into the field only to measure it, then cleared again. Half the spare
    // width centres the field under the label: a label 200 wide and a word 120 wide move it by 40.
    // The label must be measured before its own text is replaced below.
    typed.setAutoSize("left");
    typed.setText(word);
    const double w = typed.width(), h = typed.height();
    typed.setText("");
    typed.setX(typed.x() + (label.width() - w) / 2);
    for (std::size_t i = 0; i < word.size(); ++i) {
        platform::Ref<platform::Object> made = blankGraphics()->construct();
        auto& blank = dynamic_cast<platform::DisplayObject&>(made.get());
        blank.setX(typed.x() + BLANK_STEP * double(i));
        blank.setY(typed.y() + h - BLANK_DROP);
        addChild(blank);
        _blanks.emplace_back(blank);
    }
    label.setText(std::to_string(word.size()) + " LETTERS");
}

void Keypad::createHintLetters()
{
    const std::string& word = solution();
    const platform::TextField& typed = dynamic_cast<const platform::TextField&>(*txt()->txt());
    platform::Sprite& graphic = *raw();
    // The index must not exceed the number of children: a word of 5 letters goes in at 5 in a
    // graphic with 12 children, but at 3 in one with only 3.
    const std::size_t at = std::min(word.size(), graphic.numChildren());
    for (std::size_t i = 0; i < word.size(); ++i) {
        auto letter = platform::make<platform::TextField>();
        letter->setSelectable(false);
        letter->setAutoSize(platform::TextFieldAutoSize::Left);
        letter->setDefaultTextFormat(typed.defaultTextFormat());
        letter->setEmbedFonts(true);
        letter->setTextColor(COLOR_HINT);
        // The shift to the left grows with the index: none for the first letter, three times
        // HINT_DRIFT for the fourth.
        letter->setX(_blanks[i]->x() - HINT_DRIFT * double(i));
        letter->setY(typed.y());
        letter->setText(std::string(1, word[i]));
        letter->setAlpha(0);
        graphic.addChildAt(*letter, at);
        _hintLetters.push_back(letter);
    }
    // Runs parallel to _hintLetters: the same index means the same letter of the solution.
    _revealed.assign(word.size(), false);
}

void Keypad::onCreate(platform::Event&)
{
    removeEventListener(ScreenEvent::CREATE, this, &Keypad::onCreate);
    // The panel is made only now, so solved and onDestroy have to allow for a keypad without one.
    _assistPanel = platform::make<AssistPanel>();
    addChild(*_assistPanel);
    addEventListener(HelperEvent::CHANGE, this, &Keypad::check);
    addEventListener(HelperEvent::DONE, this, &Keypad::solved);
    _assistPanel->addEventListener(AssistEvent::REVEAL, this, &Keypad::onReveal);
    // Without excess letters there is nothing to eliminate, so that button is off from the start.
    if (hasExcessLetters())
        listenForElimination(true);
    else
        disableElimination();
}

void Keypad::onLoaded(platform::Event&)
{
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &Keypad::onLoaded);
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Keypad::onUnloaded);
    RegistrySeam::callToggleLevelTxtVisibility(false);
    Pixelator::show();
    QVSoundController::playSound("hudhit");
}

void Keypad::onUnloaded(platform::Event&)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Keypad::onUnloaded);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &Keypad::onLoaded);
    RegistrySeam::callToggleLevelTxtVisibility(true);
    Pixelator::clearCanvas();
    Pixelator::hide();
    // A solved keypad has already played its own sound, and _isSolved is set well before the popup
    // closes.
    if (!_isSolved)
        QVSoundController::playSound("bubblepop");
}

void Keypad::check(platform::Event&)
{
    // Only the length is tested: with a solution of 5 letters, 4 typed letters return here and the
    // fifth goes on. Whether the word is right is told by DONE.
    if (typed().size() < solution().size())
        return;
    disable();
    cancel(wrongWordTimer());
    // The delay of 0 puts the feedback off to the loop, so a DONE raised within the same call
    // still reaches solved in time to cancel it.
    wrongWordTimer() = platform::Loop::current().schedule(0, this, [this] { wrongWord(); });
}

void Keypad::solved(platform::Event&)
{
    removeEventListener(HelperEvent::DONE, this, &Keypad::solved);
    removeEventListener(HelperEvent::CHANGE, this, &Keypad::check);
    QVSoundController::playSound("keypad_solve");
    cancel(wrongWordTimer());
    disable();
    txt()->setTextColor(COLOR_CORRECT);
    _isSolved = true;
    // A solved keypad sells nothing more: the word is typed.
    if (_assistPanel) {
        disableElimination();
        _assistPanel->removeEventListener(AssistEvent::REVEAL, this, &Keypad::onReveal);
        _assistPanel->disableRevealing();
    }
    // A pending timer would otherwise switch an assist button back on during the delay before
    // closing.
    cancel(_eliminateTimer);
    cancel(_revealTimer);
    platform::Weak<Screen> room;
    // Remembers the room in which the word was solved. The weak reference does not keep it alive,
    // and finish compares it with the screen shown later.
    if (Screen* shown = View::currentScreen())
        room = platform::Weak<Screen>(*shown);
    _solveTimer = platform::Loop::current().schedule(COLOR_DELAY, this, [this, room] { finish(room); });
}

void Keypad::finish(const platform::Weak<Screen>& room)
{
    _solveTimer = 0;
    if (_destroyed)
        return;
    closePopup();
    Screen* shown = View::currentScreen();
    // If another screen has taken over during the delay, it must not receive the solvedA meant for
    // the solved room.
    if (!shown || shown != room.get())
        return;
    invokeCurrentScreen("solvedA");
}

void Keypad::wrongWord()
{
    // The timer has fired, so its slot is emptied; a later cancel must not use the spent id.
    wrongWordTimer() = 0;
    QVSoundController::playSound("wrong_word");
    txt()->setTextColor(COLOR_WRONG);
    _backTimer = platform::Loop::current().schedule(COLOR_DELAY, this, [this] { backToAction(); });
}

void Keypad::backToAction()
{
    _backTimer = 0;
    clear();
    txt()->setTextColor(COLOR_REG);
    // The input that check switched off comes back only if the keypad is still a popup after the
    // delay.
    if (isPopup())
        enable();
}

// Uses the panel unchecked, so it may be called only once onCreate has made one. Switching off is
// also allowed when nothing was switched on, as onCreate does for a word without excess letters.
void Keypad::listenForElimination(bool on)
{
    if (on) {
        addEventListener(HelperEvent::NO_FALSE_BUTTONS_LEFT, this, &Keypad::disableEliminationOn);
        addEventListener(HelperEvent::BTN_ELIMINATED, this, &Keypad::btnEliminated);
        _assistPanel->addEventListener(AssistEvent::ELIMINATE, this, &Keypad::onEliminate);
        return;
    }
    removeEventListener(HelperEvent::NO_FALSE_BUTTONS_LEFT, this, &Keypad::disableEliminationOn);
    removeEventListener(HelperEvent::BTN_ELIMINATED, this, &Keypad::btnEliminated);
    _assistPanel->removeEventListener(AssistEvent::ELIMINATE, this, &Keypad::onEliminate);
}

void Keypad::disableEliminationOn(platform::Event&) { disableElimination(); }

// Ends elimination for this keypad: with the listeners and the timer gone, nothing switches the
// button on again. btnEliminated, by contrast, only pauses it.
void Keypad::disableElimination()
{
    listenForElimination(false);
    cancel(_eliminateTimer);
    _assistPanel->disableElimination();
}

void Keypad::onEliminate(AssistEvent&) { eliminate(); }

void Keypad::btnEliminated(HelperEvent& e)
{
    _assistPanel->removeEventListener(AssistEvent::ELIMINATE, this, &Keypad::onEliminate);
    _assistPanel->disableElimination();
    // An event whose id is no display object skips the burst, yet the pause below still applies.
    if (auto* burst = e.id().as<platform::DisplayObject>()) {
        Pixelator::ruin(*burst);
        burst->setVisible(false);
    }
    QVSoundController::playSound("powerup_Hammer");
    if (hasExcessLetters())
        scheduleAssist(_eliminateTimer, &Keypad::resumeElimination);
}

void Keypad::resumeElimination()
{
    // Checked again because the keypad may have changed while the timer ran.
    if (_isSolved || !hasExcessLetters())
        return;
    _assistPanel->addEventListener(AssistEvent::ELIMINATE, this, &Keypad::onEliminate);
    _assistPanel->enableElimination();
}

void Keypad::onReveal(AssistEvent&)
{
    _assistPanel->removeEventListener(AssistEvent::REVEAL, this, &Keypad::onReveal);
    _assistPanel->disableRevealing();
    clear();
    // Collects the indices still to be revealed: with _revealed at true, false, false, true this
    // gives 1 and 2, and the pick is one of them. The return on an empty list keeps the upper
    // bound of the random range from becoming -1.
    std::vector<std::size_t> hidden;
    for (std::size_t i = 0; i < _hintLetters.size(); ++i)
        if (!_revealed[i])
            hidden.push_back(i);
    if (hidden.empty())
        return;
    const auto pick = hidden[std::size_t(QVMath::randomRange(0, double(hidden.size()) - 1))];
    _revealed[pick] = true;
    Pixelator::build(*_hintLetters[pick]);
    QVSoundController::playSound("powerup_Lightning");
    // The count still includes the letter just revealed. At 2 one letter is left and the button
    // comes back; at 1 that was the last, and it stays off.
    if (hidden.size() > 1)
        scheduleAssist(_revealTimer, &Keypad::resumeRevealing);
}

void Keypad::resumeRevealing()
{
    if (_isSolved)
        return;
    _assistPanel->addEventListener(AssistEvent::REVEAL, this, &Keypad::onReveal);
    _assistPanel->enableRevealing();
}

// The timer's function keeps a reference to the slot, so the slot must outlive the timer. Both
// callers pass a member of this keypad, and onDestroy cancels both. Cancelling first leaves at
// most one timer for a slot.
void Keypad::scheduleAssist(platform::Loop::TimerId& slot, void (Keypad::*resume)())
{
    cancel(slot);
    slot = platform::Loop::current().schedule(POST_ASSIST_DELAY, this, [this, &slot, resume] {
        slot = 0;
        (this->*resume)();
    });
}

void Keypad::cancel(platform::Loop::TimerId& slot)
{
    // 0 stands for no timer, so cancelling an empty slot does nothing.
    if (slot)
        platform::Loop::current().cancel(slot);
    slot = 0;
}

void Keypad::onDestroy(platform::Event&)
{
    _destroyed = true;
    for (auto* slot : {&_backTimer, &_solveTimer, &_eliminateTimer, &_revealTimer, &wrongWordTimer()})
        cancel(*slot);
    removeEventListener(EngineEvent::DESTROY, this, &Keypad::onDestroy);
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &Keypad::onLoaded);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Keypad::onUnloaded);
    removeEventListener(ScreenEvent::CREATE, this, &Keypad::onCreate);
    removeEventListener(HelperEvent::CHANGE, this, &Keypad::check);
    removeEventListener(HelperEvent::DONE, this, &Keypad::solved);
    // Still null if the keypad is destroyed before its first creation on screen.
    if (_assistPanel) {
        listenForElimination(false);
        _assistPanel->removeEventListener(AssistEvent::REVEAL, this, &Keypad::onReveal);
    }
    for (auto& blank : _blanks)
        if (blank->parent() == this)
            removeChild(*blank);
    for (auto& letter : _hintLetters) {
        letter->setAlpha(0);
        // The hint letters were added to the graphic, not to the keypad itself, so each is removed
        // through its own parent.
        if (auto* holder = letter->parent())
            holder->removeChild(*letter);
    }
    _blanks.clear();
    _hintLetters.clear();
    _revealed.clear();
}

PLATFORM_DEFINE_CLASS(Keypad, "Runequay::Keypad", CoderNew::staticClass())

} // namespace Runequay
