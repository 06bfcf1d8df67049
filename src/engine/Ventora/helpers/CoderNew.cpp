/*
 * Runs a code entry popup, fed either by key buttons or by a text field. settle() resolves the
 * settings once, and nearly every later step relies on the mapping and solutions it stores. The
 * screen load and unload events drive enable() and disable(), which hook and unhook the input. Key
 * clicks pass through invokeNumber() into _numbers, whose tail is shown in the field and compared
 * by checkSolution(). With a "btndone" part the verdict waits for a click on it; without one, each
 * entry is judged at once.
 */
#include "engine/Ventora/helpers/CoderNew.h"

#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/Hover.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVMath.h"
#include "engine/utils/QVSoundController.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <stdexcept>

namespace com::quorvane::Ventora::helpers {

using display::events::EngineEvent;
using display::events::ScreenEvent;
using events::HelperEvent;

PLATFORM_DEFINE_CLASS(CoderNew, "com.quorvane.Ventora.helpers::CoderNew", PopupExtension::staticClass())

namespace {

// Gives the clip only when it has a second frame to show as the pressed look; single-frame clips
// and other objects yield null.
platform::MovieClip* multiFrame(platform::DisplayObject& obj)
{
    auto* clip = dynamic_cast<platform::MovieClip*>(&obj);
    return clip && clip->totalFrames() > 1 ? clip : nullptr;
}

platform::Value objectValue(platform::DisplayObject& obj) { return platform::RefPtr<platform::Object>(&obj); }

} // namespace

CoderNew::CoderNew(const platform::Class* graphicsClass, Code::Sounds soundsMapping,
                   std::optional<Code::Settings> coderSettingsOverride, unsigned defaultState, std::string btnPrefix,
                   std::optional<std::string> mask, std::string letterPrefix)
    : PopupExtension(graphicsClass, defaultState), _settings(std::move(coderSettingsOverride)),
      _soundsMapping(std::move(soundsMapping)), _btnPrefix(std::move(btnPrefix)),
      _letterPrefix(std::move(letterPrefix)), _mask(std::move(mask))
{
    // Only an override can be settled here, because a lookup by objectClass() needs the finished
    // object.
    if (_settings)
        settle();
    if (raw())
        _done = getInner("btndone", true, true);
    addCoderListeners();
}

// Resolves the settings on the first call and does nothing afterwards, so a code registered later
// for the same class does not reach this popup. Both throwing checks come before _settled is set,
// so a failed attempt is repeated by the next caller.
void CoderNew::settle()
{
    if (_settled)
        return;
    const Code::Settings settings = Code::settingsFor(_settings, objectClass());
    _solution = Code::solutions(settings.solution);
    if (_solution.empty())
        throw std::logic_error("The code settings of " + objectClass().textForm() + " accept no solution");
    _btnsMapping = settings.btnsMapping;
    _settled = true;
    if (_btnsMapping) {
        for (std::size_t i = 0; i < _btnsMapping->size(); ++i) {
            // Caption parts are optional: a key whose graphic has no such part simply keeps its
            // own artwork.
            platform::DisplayObject* field = getInner(_letterPrefix + std::to_string(i), true);
            if (!field)
                continue;
            display::TextExtend caption(field);
            caption.setEmbedFonts(false);
            caption.setText((*_btnsMapping)[i]);
            // The caption must not take the mouse, or it could catch clicks meant for the key.
            caption.setMouseEnabled(false);
        }
    }
    if (platform::DisplayObject* field = getInner("txt", true)) {
        _txt = platform::make<display::TextExtend>(field);
        _txt->setText("");
        _txt->setMaxChars(int(displayLength()));
    }
}

// The first solution sets the length for the whole list: with "1234" and "56" it is 4. It reads
// _solution directly, so settle() must have run.
std::size_t CoderNew::displayLength() { return _solution.front().size(); }

display::TextExtend* CoderNew::txt()
{
    settle();
    return _txt.get();
}

const std::string& CoderNew::solution()
{
    settle();
    return _solution.front();
}

platform::DisplayObject* CoderNew::key(std::size_t i, bool weakCheck)
{
    return getInner(_btnPrefix + std::to_string(i), weakCheck);
}

// Collects the optional clear, delete and done parts that are present. Callers tell them apart by
// name, and without a graphic the list is empty.
std::vector<platform::Ref<platform::DisplayObject>> CoderNew::controls()
{
    std::vector<platform::Ref<platform::DisplayObject>> found;
    if (!raw())
        return found;
    for (const std::string& name : {_btnPrefix + "C", _btnPrefix + "D"})
        if (platform::DisplayObject* obj = getInner(name, true))
            found.emplace_back(*obj);
    if (platform::DisplayObject* done = _done.get())
        found.emplace_back(*done);
    return found;
}

// Load and unload listeners replace each other, so enable() and disable() alternate and a repeated
// load event cannot hook the input twice.
void CoderNew::onLoaded(ScreenEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &CoderNew::onLoaded);
    enable();
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &CoderNew::onUnloaded);
}

void CoderNew::onUnloaded(ScreenEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &CoderNew::onUnloaded);
    disable();
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &CoderNew::onLoaded);
}

// Also runs for a popup that was never opened; disable() then returns early if nothing has been
// settled.
void CoderNew::onDestroyed(EngineEvent&)
{
    disable();
    removeCodeListeners();
}

void CoderNew::addCoderListeners()
{
    addEventListener(EngineEvent::DESTROY, this, &CoderNew::onDestroyed);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &CoderNew::onLoaded);
}

void CoderNew::removeCodeListeners()
{
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &CoderNew::onLoaded);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &CoderNew::onUnloaded);
    removeEventListener(EngineEvent::DESTROY, this, &CoderNew::onDestroyed);
}

void CoderNew::enable()
{
    settle();
    if (_btnsMapping) {
        for (std::size_t i = 0; i < _btnsMapping->size(); ++i) {
            // Keys are looked up strictly here, unlike the weak lookup in disable(): each mapping
            // entry needs its button.
            platform::DisplayObject& button = *getInner(_btnPrefix + std::to_string(i), false, true);
            button.addEventListener(platform::MouseEvent::CLICK, this, &CoderNew::onKeyClick);
            // Pressed looks start from frame 1 with only MOUSE_DOWN hooked; onKeyDown() and
            // onKeyUp() swap the two listeners from then on.
            if (platform::MovieClip* clip = multiFrame(button)) {
                clip->gotoAndStop(1);
                clip->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &CoderNew::onKeyDown);
            }
            bindHover(button);
        }
    } else {
        // focus() throws when there is no field, so the use of _txt on the next line relies on
        // this call coming first.
        focus();
        // The hooked field is remembered so that disable() can unhook exactly that object.
        _typedInto = _txt->txt();
        _typedInto->addEventListener(platform::TextEvent::TEXT_INPUT, this, &CoderNew::onTextInput);
    }
    const std::string clearName = _btnPrefix + "C";
    const std::string deleteName = _btnPrefix + "D";
    for (platform::DisplayObject& control : controls()) {
        if (control.name() == clearName)
            control.addEventListener(platform::MouseEvent::CLICK, this, &CoderNew::onClear);
        else if (control.name() == deleteName)
            control.addEventListener(platform::MouseEvent::CLICK, this, &CoderNew::onDelete);
        else
            control.addEventListener(platform::MouseEvent::CLICK, this, &CoderNew::onDone);
        bindHover(control);
    }
}

// Takes one key out of play, for disable() as well as for eliminate(). Both mouse listeners are
// removed because either may be attached, depending on whether the key is currently pressed.
void CoderNew::unhookKey(platform::DisplayObject& button)
{
    button.removeEventListener(platform::MouseEvent::CLICK, this, &CoderNew::onKeyClick);
    button.removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &CoderNew::onKeyDown);
    button.removeEventListener(platform::MouseEvent::MOUSE_UP, this, &CoderNew::onKeyUp);
    if (PopupScreen::buttonHover()) {
        unbindHover(button);
        display::Hover::forceRefresh(button);
    }
}

void CoderNew::disable()
{
    // Before settling there is no mapping to walk and nothing was hooked, and without a graphic
    // there are no parts to unhook.
    if (!_settled || !raw())
        return;
    if (_btnsMapping) {
        for (std::size_t i = 0; i < _btnsMapping->size(); ++i)
            if (platform::DisplayObject* button = key(i, true))
                unhookKey(*button);
    } else if (platform::InteractiveObject* field = _typedInto.get()) {
        field->removeEventListener(platform::TextEvent::TEXT_INPUT, this, &CoderNew::onTextInput);
        _typedInto = {};
    }
    for (platform::DisplayObject& control : controls()) {
        // Each control carries just one of these handlers; removing all three spares a second test
        // by name.
        control.removeEventListener(platform::MouseEvent::CLICK, this, &CoderNew::onClear);
        control.removeEventListener(platform::MouseEvent::CLICK, this, &CoderNew::onDelete);
        control.removeEventListener(platform::MouseEvent::CLICK, this, &CoderNew::onDone);
        unbindHover(control);
    }
}

void CoderNew::focus()
{
    if (!_txt)
        throw std::logic_error("There is no textbox");
    platform::Platform::current().stage().setFocus(_txt->txt());
    _txt->setSelection(0, 0);
}

// Shows the pressed frame and trades the MOUSE_DOWN listener for MOUSE_UP, so that a press is
// followed by a release before the next press counts.
void CoderNew::onKeyDown(platform::MouseEvent& e)
{
    auto* clip = dynamic_cast<platform::MovieClip*>(e.currentTarget());
    if (!clip)
        return;
    clip->gotoAndStop(2);
    clip->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &CoderNew::onKeyDown);
    clip->addEventListener(platform::MouseEvent::MOUSE_UP, this, &CoderNew::onKeyUp);
}

void CoderNew::onKeyUp(platform::MouseEvent& e)
{
    auto* clip = dynamic_cast<platform::MovieClip*>(e.currentTarget());
    if (!clip)
        return;
    clip->gotoAndStop(1);
    clip->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &CoderNew::onKeyUp);
    clip->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &CoderNew::onKeyDown);
}

void CoderNew::onKeyClick(platform::MouseEvent& e)
{
    auto* button = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!button || !_btnsMapping)
        return;
    // The key number is read from the part's name: with the prefix "btn", "btn12" gives 12 and so
    // the thirteenth mapping entry. A name without digits after the prefix, or a number past the
    // mapping, throws.
    const std::size_t index = std::stoul(button->name().substr(_btnPrefix.size()));
    invokeNumber(_btnsMapping->at(index));
}

void CoderNew::onClear(platform::MouseEvent&) { clear(); }

void CoderNew::onDelete(platform::MouseEvent&) { deleteChar(); }

void CoderNew::onDone(platform::MouseEvent&) { checkSolution(); }

// Shows the last characters that fit: with a length of 4, "12345" appears as "2345", or as "****"
// under the mask "*". The mask changes only the display, never _numbers. Callers must have checked
// that _txt exists.
void CoderNew::showTyped()
{
    const std::size_t length = displayLength();
    std::string shown = _numbers.size() > length ? _numbers.substr(_numbers.size() - length) : _numbers;
    if (_mask) {
        std::string masked;
        for (std::size_t i = 0; i < shown.size(); ++i)
            masked += *_mask;
        shown = std::move(masked);
    }
    _txt->setText(std::move(shown));
}

// Appends one entry, updates the field, plays the sound and, when there is no done button, reports
// CHANGE and judges the text. For the solution "1234", the keys 1, 2 and 3 then each bring CHANGE
// and LOSE, and 4 brings CHANGE and DONE, so listeners must expect LOSE while a code is still
// incomplete.
void CoderNew::invokeNumber(const std::string& number)
{
    settle();
    _numbers += number;
    if (_txt) {
        showTyped();
        _txt->setVisible(true);
        _txt->setAlpha(1);
    }
    if (const auto* one = std::get_if<utils::SoundKey>(&_soundsMapping)) {
        utils::QVSoundController::playSound(*one);
    } else if (const auto* byEntry = std::get_if<std::map<std::string, utils::SoundKey>>(&_soundsMapping)) {
        // An entry without a sound of its own stays silent.
        if (auto found = byEntry->find(number); found != byEntry->end())
            utils::QVSoundController::playSound(found->second);
    }
    // With a done button the entry is only stored and shown; neither CHANGE nor a verdict is sent
    // here.
    if (_done.get())
        return;
    const std::size_t length = displayLength();
    platform::Record change;
    change["last"] = number;
    change["all"] = _numbers;
    // "all" holds everything typed since the last clear, while "cut" holds the unmasked tail at
    // display length.
    change["cut"] = _numbers.size() > length ? _numbers.substr(_numbers.size() - length) : _numbers;
    change["id"] = number;
    dispatchEvent(HelperEvent(HelperEvent::CHANGE, std::move(change)));
    // Judging follows CHANGE, so a listener that clears the text during CHANGE makes this call
    // report SKIP.
    checkSolution();
}

void CoderNew::deleteChar()
{
    settle();
    // Drops one character, not one mapping entry; on empty input nothing is removed, yet a single
    // shared sound still plays.
    if (!_numbers.empty())
        _numbers.pop_back();
    if (_txt && _txt->alpha() == 1)
        showTyped();
    // A record of sounds holds one per entry, and a deleted character is no entry.
    if (const auto* one = std::get_if<utils::SoundKey>(&_soundsMapping))
        utils::QVSoundController::playSound(*one);
}

void CoderNew::clear()
{
    settle();
    _numbers.clear();
    if (_txt)
        _txt->setText("");
}

// Sends exactly one outcome: SKIP for empty input, DONE with the index of the matching solution,
// or LOSE. _numbers is not cleared, so later keys extend the same text.
void CoderNew::checkSolution()
{
    settle();
    // In typed-input mode the keys did not build _numbers, so it is read afresh from the graphic.
    if (!_btnsMapping) {
        if (_txt) {
            _numbers = _txt->text().value_or("");
        } else {
            std::string joined;
            // Reads txt0, txt1 and so on up to the first missing number, joined by commas: "ab"
            // and "c" give "ab,c". Solutions must be written in that form.
            for (int i = 0;; ++i) {
                platform::DisplayObject* field = getInner("txt" + std::to_string(i), true);
                if (!field)
                    break;
                if (i > 0)
                    joined += ",";
                joined += display::TextExtend(field).text().value_or("");
            }
            _numbers = std::move(joined);
        }
    }
    if (_numbers.empty()) {
        dispatchEvent(HelperEvent(HelperEvent::SKIP));
        return;
    }
    for (std::size_t i = 0; i < _solution.size(); ++i) {
        // Only the tail has to match, so wrong entries in front do no harm: "991234" is accepted
        // for "1234". The first match in list order decides the index.
        if (_numbers.ends_with(_solution[i])) {
            dispatchEvent(HelperEvent(HelperEvent::DONE, int(i)));
            return;
        }
    }
    dispatchEvent(HelperEvent(HelperEvent::LOSE));
}

void CoderNew::onTextInput(platform::TextEvent& e)
{
    const std::string& text = e.text();
    // Only a line break submits; other text is left to the field.
    if (text != "\n" && text != "\r" && text != "\r\n" && text != "\n\r")
        return;
    // Keeps the line break out of the field, whose text checkSolution() is about to read. The
    // event is passed on to the popup's listeners before the verdict.
    e.preventDefault();
    dispatchEvent(e);
    checkSolution();
}

// Looks for the entry anywhere in each solution, so a key needed by just one alternative counts as
// used.
bool CoderNew::usedBySomeSolution(const std::string& entry) const
{
    return std::any_of(_solution.begin(), _solution.end(),
                       [&](const std::string& s) { return s.find(entry) != std::string::npos; });
}

// Lists the keys that no solution needs, each with its caption if there is one. Typed-input mode
// has no keys and gives an empty list.
std::vector<CoderNew::WrongKey> CoderNew::wrongKeys()
{
    settle();
    std::vector<WrongKey> wrong;
    if (!_btnsMapping)
        return wrong;
    for (std::size_t i = 0; i < _btnsMapping->size(); ++i) {
        platform::DisplayObject& button = *key(i);
        // Hidden or faded keys are left out, so a key that a listener has hidden after its
        // elimination is not picked again.
        if (!button.visible() || button.alpha() != 1 || usedBySomeSolution((*_btnsMapping)[i]))
            continue;
        wrong.push_back({platform::Ref<platform::DisplayObject>(button),
                         platform::RefPtr<platform::DisplayObject>(getInner(_letterPrefix + std::to_string(i), true))});
    }
    return wrong;
}

bool CoderNew::hasExcessLetters() { return !wrongKeys().empty(); }

// Takes a random half of the wrong keys out of play, rounded down but at least one if there are
// any. It only unhooks them and sends BTN_ELIMINATED; changing their look is left to the
// listeners.
void CoderNew::eliminate()
{
    std::vector<WrongKey> wrong = wrongKeys();
    const std::size_t n = wrong.size();
    std::vector<WrongKey> shuffled = utils::QVMath::randomizeVector(wrong);
    // One wrong key gives 1, five give 2, six give 3, and none gives 0 because n is the upper
    // limit.
    const std::size_t keep = std::min(n, std::max<std::size_t>(1, n / 2));
    shuffled.erase(shuffled.begin() + std::ptrdiff_t(keep), shuffled.end());
    for (WrongKey& pick : shuffled) {
        unhookKey(*pick.button);
        dispatchEvent(HelperEvent(HelperEvent::BTN_ELIMINATED, objectValue(*pick.button)));
        if (pick.caption)
            dispatchEvent(HelperEvent(HelperEvent::BTN_ELIMINATED, objectValue(*pick.caption)));
    }
    // n was counted before this round, so at 1 the last wrong key has just been removed, and at 0
    // there was none.
    if (n <= 1)
        dispatchEvent(HelperEvent(HelperEvent::NO_FALSE_BUTTONS_LEFT));
}

void CoderNew::loadSavedState(const platform::Record& data)
{
    PopupExtension::loadSavedState(data);
    // Checked after the base class has applied the saved state. Without the first key part the
    // popup stops reacting to load, unload and destroy events.
    if (!innerExist(_btnPrefix + "0"))
        removeCodeListeners();
}

} // namespace com::quorvane::Ventora::helpers
