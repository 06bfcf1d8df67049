/*
 * Drives the running game from outside: it finds objects in the display tree, taps the middle of
 * their bounds and lets the platform's clock advance so that the game can react. The puzzle
 * methods read the open popup's state, work out which taps are still needed and send them through
 * the same tap. Each of them expects its popup to be open already and throws when it is not.
 * Waiting is done by polling a condition while time advances, and failures come out as exceptions
 * that name what was missing.
 */
#include "Player.h"
#include "WiresSolver.h"

#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/display/Screen.h"
#include "engine/display/TextContainer.h"
#include "engine/display/View.h"
#include "game/Game.h"
#include "game/keypad/Keypad.h"
#include "game/kinds/PuzzlePopup.h"
#include "game/shell/MobileMain.h"
#include "platform/device/Device.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/ImageFile.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>
#include <vector>

namespace shots {

using platform::DisplayObject;

namespace {

bool shownInWorld(const DisplayObject& object)
{
    // An object is only as visible as its ancestors, so one hidden or fully transparent parent is
    // enough to refuse it.
    for (const DisplayObject* at = &object; at; at = at->parent())
        if (!at->visible() || at->alpha() <= 0)
            return false;
    return true;
}

/// The first shown object, depth first from the top, that the test accepts.
const DisplayObject* findShown(const DisplayObject& root, const std::function<bool(const DisplayObject&)>& accept)
{
    // A hidden container ends the search of its whole branch, so whatever is found has shown
    // ancestors up to the root.
    if (!root.visible() || root.alpha() <= 0)
        return nullptr;
    // Later children are drawn over earlier ones, so counting down meets the topmost first.
    // Children are tried before their container, which is accepted only when nothing inside it
    // matches.
    if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
        for (std::size_t i = container->numChildren(); i-- > 0;)
            if (const DisplayObject* found = findShown(container->getChildAt(i), accept))
                return found;
    return accept(root) ? &root : nullptr;
}

/// The popup open now, which must be of that kind.
template <class Popup> Popup& opened(std::string_view what)
{
    // With no popup open the cast gives null too, so a missing popup and one of another kind end
    // in the same error.
    if (auto* popup = dynamic_cast<Popup*>(com::quorvane::Ventora::PopupScreen::popup()))
        return *popup;
    throw std::runtime_error("no " + std::string(what) + " is open");
}

} // namespace

Player::Player(platform::Options options, platform::Platform::Screen screen)
    : _options(std::move(options)), _screen(screen)
{
    if (_options.dataDir.empty())
        throw std::invalid_argument("The player needs a storage folder of its own");
    start();
}

Player::~Player() { stop(); }

void Player::start()
{
    // The platform comes first because the app is added to its stage; stop() takes the two down in
    // the opposite order.
    _platform = std::make_unique<platform::Platform>(_options, _screen);
    Runequay::registerGameClasses();
    _app = platform::make<Runequay::MobileMain>(Runequay::gameParts());
    _platform->stage().addChild(*_app);
}

void Player::stop()
{
    // There is nothing to end when a relaunch failed while making its platform and the destructor
    // then comes here.
    if (!_platform)
        return;
    // As when the window is closed: nothing more runs and nothing is saved on the way out.
    if (_app->parent())
        _platform->stage().removeChild(*_app);
    // The reference is dropped while the platform still exists, and a second passes without the
    // app on the stage before the platform goes too.
    _app = nullptr;
    _platform->advance(1000);
    _platform.reset();
}

void Player::relaunch()
{
    stop();
    start();
}

const DisplayObject* Player::shown(std::string_view name) const
{
    // The system stage is searched first, so a match there wins over one of the same name in the
    // game.
    for (platform::Stage* stage : {&_platform->systemStage(), &_platform->stage()})
        if (const DisplayObject* found = findShown(*stage, [&](const DisplayObject& o) { return o.name() == name; }))
            return found;
    return nullptr;
}

const DisplayObject* Player::shownOfClass(std::string_view graphic) const
{
    return findShown(_platform->stage(),
                     [&](const DisplayObject& o) { return o.objectClass().simpleName() == graphic; });
}

void Player::tap(const DisplayObject& target)
{
    if (!shownInWorld(target))
        throw std::runtime_error(target.toString() + " is not shown");
    // The middle is worked out before the press and the target is not read again, so the tap may
    // remove it. Bounds starting at x 100 and 40 wide are pressed at 120.
    platform::Rectangle r = target.getBounds(nullptr);
    double x = r.x + r.width / 2, y = r.y + r.height / 2;
    // Time passes between down and up so that the game sees a held finger, and once more
    // afterwards so that it can act on the release before the caller looks.
    _platform->pointerDown(x, y);
    _platform->advance(50);
    _platform->pointerUp(x, y);
    _platform->advance(17);
}

void Player::tapShown(std::string_view name)
{
    const DisplayObject* found = shown(name);
    if (!found)
        throw std::runtime_error("nothing named '" + std::string(name) + "' is shown");
    tap(*found);
}

void Player::tapClass(std::string_view graphic)
{
    const DisplayObject* found = shownOfClass(graphic);
    if (!found)
        throw std::runtime_error("no " + std::string(graphic) + " is shown");
    tap(*found);
}

void Player::type(std::string_view word)
{
    // Held, since a tap may close the keypad (a word already half typed ends early).
    platform::RefPtr<Runequay::Keypad> keypad(
        dynamic_cast<Runequay::Keypad*>(com::quorvane::Ventora::PopupScreen::popup()));
    if (!keypad)
        throw std::runtime_error("no keypad is open to type " + std::string(word));
    for (char letter : word) {
        // Checked before every letter, so a keypad that closes on the last one is fine, while one
        // that closes earlier stops the typing before a tap lands on something else.
        if (com::quorvane::Ventora::PopupScreen::popup() != keypad.get())
            throw std::runtime_error("the keypad closed before " + std::string(word) + " was typed");
        const DisplayObject* key = nullptr;
        // Captions and keys share a number: when "letter4" shows the wanted letter, "btn4" is
        // tapped. The scan ends at the first number without a caption, and the match is exact,
        // case included.
        for (std::size_t i = 0; !key; ++i) {
            auto* caption = dynamic_cast<platform::TextField*>(keypad->getInner("letter" + std::to_string(i), true));
            if (!caption)
                throw std::runtime_error(std::string("no key of the keypad shows ") + letter);
            if (caption->text() == std::string(1, letter))
                key = keypad->getInner("btn" + std::to_string(i));
        }
        tap(*key);
    }
}

void Player::dial(std::string_view code)
{
    auto* safe = dynamic_cast<com::quorvane::Ventora::PopupExtension*>(com::quorvane::Ventora::PopupScreen::popup());
    if (!safe)
        throw std::runtime_error("no safe is open to dial " + std::string(code));
    for (std::size_t i = 0; i < code.size(); ++i) {
        auto* wheel =
            dynamic_cast<com::quorvane::display::TextContainer*>(safe->getChildByName("num" + std::to_string(i)));
        if (!wheel)
            throw std::runtime_error("the safe has no wheel " + std::to_string(i));
        // Reads the wheel again after each tap, so its starting digit does not matter and a wheel
        // already right gets no tap. After ten taps without a match it gives up instead of turning
        // forever.
        for (int turns = 0; wheel->text() != std::string(1, code[i]); ++turns) {
            if (turns == 10)
                throw std::runtime_error("a wheel of the safe never shows " + std::string(1, code[i]));
            tap(*wheel);
        }
    }
    // Looked for only after all wheels are set; a safe without this button needs no further tap.
    if (platform::DisplayObject* done = safe->getInner("btndone", true))
        tap(*done);
}

void Player::press(std::string_view digits)
{
    auto& coder = opened<com::quorvane::Ventora::PopupExtension>("digit coder");
    // A digit is part of its key's name, so '7' presses "btn7"; repeated digits press the same key
    // again.
    for (char digit : digits) {
        DisplayObject* key = coder.getInner(std::string("btn") + digit, true);
        if (!key)
            throw std::runtime_error(std::string("the coder has no key ") + digit);
        tap(*key);
    }
}

void Player::order(std::string_view frames)
{
    auto& puzzle = opened<com::quorvane::Ventora::PopupExtension>("order puzzle");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto* button = dynamic_cast<platform::MovieClip*>(puzzle.getInner("btn" + std::to_string(i), true));
        // The digit is a frame number and frame 1 needs no tap, so "314" taps button 0 twice,
        // button 1 not at all and button 2 three times.
        if (!button)
            throw std::runtime_error("the order puzzle has no button " + std::to_string(i));
        // Every button starts on frame 1; the winning click closes the puzzle.
        for (int frame = 1; frame < frames[i] - '0'; ++frame)
            tap(*button);
    }
}

void Player::solvePicture()
{
    auto* popup = com::quorvane::Ventora::PopupScreen::popup();
    if (auto* turns = dynamic_cast<Runequay::RotationPopup*>(popup)) {
        // Walks a copy of the list, since the tap that solves the puzzle may close it. Taps are
        // counted from the turn read at the start, modulo 4: a piece at turn 3 gets one tap, at
        // turn 1 three, at 0 none.
        for (const auto& piece : std::vector(turns->parts()))
            for (unsigned t = piece->turn(); t % 4 != 0; ++t)
                tap(*piece);
        return;
    }
    auto& swaps = opened<Runequay::SwapPopup>("picture puzzle");
    // Each place in turn gets its piece by one swap; the last swap closes the puzzle.
    for (unsigned place = 0; place < swaps.parts().size(); ++place) {
        // Copied afresh for each place, because the swap before has moved the pieces. With pieces
        // 2, 0, 1, place 0 swaps with place 1 to give 0, 2, 1, then place 1 with place 2 to give
        // 0, 1, 2. Places already done are not disturbed, as the wanted piece can only lie further
        // on.
        const auto parts = swaps.parts();
        if (parts[place]->solvedIndex() == place)
            continue;
        for (const auto& piece : parts)
            if (piece->solvedIndex() == place) {
                tap(*parts[place]);
                tap(*piece);
                break;
            }
    }
}

void Player::solveWires(std::span<const std::pair<std::string_view, std::string_view>> pairs)
{
    // The solver plays on the same platform, so its clock and input are those of the other taps.
    joinWires(*_platform, opened<Runequay::WiresPopup>("wires board"), pairs);
}

void Player::back()
{
    _platform->key(platform::Device::BACK_KEY);
    _platform->advance(17);
}

void Player::await(const std::string& what, const std::function<bool()>& ready, double limitMs)
{
    // The condition is tested before any time passes, so one that already holds costs nothing. A
    // limit of 10000 allows 100 steps of 100 ms, with a last test after them. Only these steps are
    // counted, not time that the condition itself lets pass.
    for (double waited = 0; !ready(); waited += 100) {
        if (waited >= limitMs)
            throw std::runtime_error(what + " did not show within " + std::to_string(int(limitMs / 1000)) + " s");
        _platform->advance(100);
    }
}

void Player::awaitMenu()
{
    // The start button being shown stands for the whole menu.
    await("the main menu", [this] { return shown("startbtn") != nullptr; });
}

void Player::awaitScreen(std::string_view className, double limitMs)
{
    // Read once before the wait, so the error names the screen that was up when waiting began, not
    // the one at the timeout.
    const platform::Class* before = com::quorvane::display::View::currentScreenClass();
    await(
        "the screen " + std::string(className) +
            " (shown: " + std::string(before ? before->simpleName() : std::string_view("none")) + ")",
        [className] {
            const platform::Class* c = com::quorvane::display::View::currentScreenClass();
            return c && c->simpleName() == className;
        },
        limitMs);
}

void Player::shot(const std::filesystem::path& file)
{
    // Makes the folders first, so a caller may name one that does not exist yet.
    std::filesystem::create_directories(file.parent_path());
    platform::savePngFile(*_platform->screenshot(), file);
}

} // namespace shots
