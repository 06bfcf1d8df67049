/*
 * Sells a room's solution picture and shows it in a panel. createHintButton() notes a popup and
 * attaches its button a turn later; a press reaches HintButtons::onPress(), which charges if
 * needed and asks the HUD for a panel of this class. The panel finds the picture by the current
 * room's name, reloads it if an earlier panel released it, and gives it back on closing. Buttons,
 * purchases and loading progress live in one HintState shared by the static methods and the panel,
 * and init() must run before a button or panel is made.
 */
#include "game/hint/SimpleHintSystem.h"

#include "game/keypad/Keypad.h"
#include "game/registry/ENUM.h"
#include "game/screens/PressLook.h"
#include "game/screens/Purchasescreen.h"

#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/display/Engine.h"
#include "engine/display/Hud.h"
#include "engine/display/TextExtend.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "platform/core/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <map>
#include <set>
#include <stdexcept>

namespace Runequay {

using com::quorvane::display::Engine;
using com::quorvane::display::Hud;
using com::quorvane::display::TextExtend;
using com::quorvane::display::View;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::utils::AssetManagerWrapper;
using com::quorvane::utils::QVSoundController;
using com::quorvane::utils::Utils;
using com::quorvane::Ventora::PopupExtension;

namespace {

/// The hint buttons' listener: a press buys or shows the picture. A button outlives its popups
/// for the Play, so this, not a popup, owns its listener.
class HintButtons : public platform::Object {
public:
    void listen(platform::DisplayObject& button, bool on);

private:
    void onPress(platform::MouseEvent& e);
};

// The maps are keyed by popup class, not by popup, so a popup opened again as a new object finds
// its old button and purchase. init() clears buttons, purchases and pending popups but keeps
// released, waiting and loading, which follow the picture store and not the Play.
struct HintState {
    const platform::Class* graphicsClass = nullptr;
    const platform::Class* buttonClass = nullptr;
    platform::Point buttonLoc;
    platform::Point hintLoc;
    std::map<const platform::Class*, platform::Ref<platform::DisplayObject>> buttons;
    std::set<const platform::Class*> purchased;
    /// Popups whose button is due on the next turn; one destroyed meanwhile gets none.
    std::map<const platform::Class*, platform::Weak<PopupExtension>> pending;
    platform::Weak<platform::Stage> stage;
    /// Pictures a closed panel gave back to the store; they exist, and load again on demand.
    std::set<std::string> released;
    /// The panel waiting for a released picture to load again, and that picture.
    platform::Weak<SimpleHintSystem> waiting;
    // Empty when no reload is running.
    std::string loading;
    platform::Ref<HintButtons> presses = platform::make<HintButtons>();
};

HintState& state() { return platform::Platform::current().state<HintState>(); }

// The key for every per-class record here. A popup with a screen class goes by that, so two popups
// of one C++ type with different screens have separate buttons and purchases.
const platform::Class& popupClassOf(const PopupExtension& popup)
{
    return popup.screenClass() ? *popup.screenClass() : popup.objectClass();
}

// The search starts at the part itself and climbs through its parents; a null part, or one outside
// a popup, gives null.
PopupExtension* popupHolding(platform::DisplayObject* part)
{
    for (platform::DisplayObject* d = part; d; d = d->parent())
        if (auto* popup = dynamic_cast<PopupExtension*>(d))
            return popup;
    return nullptr;
}

platform::DisplayObject* childOf(platform::DisplayObject& button, const char* name)
{
    auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(&button);
    return holder ? holder->getChildByName(name) : nullptr;
}

// Empty while no room is shown.
std::string roomName()
{
    const platform::Class* room = View::currentScreenClass();
    return room ? Utils::classRawName(platform::Value(*room)) : std::string();
}

std::string pictureName() { return roomName() + "_solve"; }

bool pictureExists(const std::string& name)
{
    // A released picture is no longer in the store but still counts, since showPicture() can load
    // it again.
    return AssetManagerWrapper::getBitmapData(name) || state().released.contains(name);
}

/// Once the room's word is typed, nothing more is sold in it.
bool wordFound()
{
    auto* quest = dynamic_cast<com::quorvane::Ventora::QuestEngine*>(Engine::instance());
    const com::quorvane::Ventora::PopupScreen* layer = quest ? quest->popupLayer() : nullptr;
    if (!layer)
        return false;
    for (const auto& [cls, screen] : layer->getAllScreens())
        if (const auto* keypad = dynamic_cast<const Keypad*>(&screen.get()); keypad && keypad->isSolved())
            return true;
    return false;
}

// Call it once per button: the drop is added to the bulb's present y, so a second call would lower
// it by 20 instead of 10. The price parts and the bulb may each be absent.
void markBought(platform::DisplayObject& button)
{
    for (const char* price : {"txt", "gem"})
        if (platform::DisplayObject* part = childOf(button, price))
            part->setVisible(false);
    if (platform::DisplayObject* bulb = childOf(button, "bulb"))
        bulb->setY(bulb->y() + SimpleHintSystem::BULB_DROP);
}

platform::Ref<platform::DisplayObject> makeButton(PopupExtension& popup)
{
    HintState& s = state();
    // A picture puzzle may have no graphic of its own, and so no button of its own either.
    platform::DisplayObject* own = popup.raw() ? popup.getInner("hintbtn", true, true) : nullptr;
    // The popup's own button is used where it stands; placing, hand cursor and price text below
    // are for a made one.
    if (own)
        return platform::Ref<platform::DisplayObject>(*own);
    platform::Ref<platform::Object> made = s.buttonClass->construct();
    auto* button = dynamic_cast<platform::DisplayObject*>(&made.get());
    if (!button)
        throw std::logic_error(s.buttonClass->textForm() + " is not a display object");
    button->setName("hintbtn");
    double x = s.buttonLoc.x;
    // The close button may lie in a container with its own offset and scale, so its origin goes
    // through global coordinates into the popup's. Just x is taken from it.
    if (platform::DisplayObject* close = popup.closebtn())
        x = popup.globalToLocal(close->localToGlobal({0, 0})).x;
    button->setX(x);
    button->setY(s.buttonLoc.y);
    if (auto* sprite = dynamic_cast<platform::Sprite*>(button)) {
        sprite->setButtonMode(true);
        sprite->setUseHandCursor(true);
        // Presses then land on the button as a whole, not on its price or bulb.
        sprite->setMouseChildren(false);
    }
    if (platform::DisplayObject* txt = childOf(*button, "txt"))
        TextExtend(txt).setText(std::to_string(ENUM::PRICE_HINT));
    return platform::Ref<platform::DisplayObject>(*button);
}

void putButton(PopupExtension& popup)
{
    HintState& s = state();
    const platform::Class& cls = popupClassOf(popup);
    auto due = s.pending.find(&cls);
    // If two popups of one class were noted before this turn, the later one replaced the entry,
    // and the earlier one's task stops here. A popup removed in the meantime has no entry left.
    // The class has a single button, which can have one parent at a time.
    if (due == s.pending.end() || due->second.get() != &popup)
        return;
    s.pending.erase(due);
    auto found = s.buttons.find(&cls);
    // Made for the first popup of the class; later ones get the same object, still looking bought
    // if it was.
    if (found == s.buttons.end())
        found = s.buttons.emplace(&cls, makeButton(popup)).first;
    platform::DisplayObject& button = found->second.get();
    s.presses->listen(button, true);
    popup.addChild(button);
}

void HintButtons::listen(platform::DisplayObject& button, bool on)
{
    // Taken off even when it is about to be added, so repeated calls start from the same state.
    button.removeEventListener(platform::MouseEvent::CLICK, this, &HintButtons::onPress);
    // Also lifts a press left over from the popup the button was last on.
    screens::stopPressLook(button);
    if (!on)
        return;
    button.addEventListener(platform::MouseEvent::CLICK, this, &HintButtons::onPress);
    screens::pressLook(button);
}

void HintButtons::onPress(platform::MouseEvent& e)
{
    auto* button = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    PopupExtension* popup = popupHolding(button);
    if (!popup)
        return;
    HintState& s = state();
    const platform::Class& cls = popupClassOf(*popup);
    // The cases that cost nothing are tested before buy(), so a press on a bought button cannot be
    // charged again. If buy() refuses, the shop opens and the method returns without a panel;
    // every other path goes on to createSettings().
    if (s.purchased.contains(&cls)) {
        QVSoundController::playSound("hudhit");
    } else if (!pictureExists(pictureName()) || wordFound()) {
        // Nothing to sell: no picture to show, or the room is already solved. Shown, not charged.
        QVSoundController::playSound("hudhit");
    } else if (ENUM::buy(ENUM::PRICE_HINT)) {
        s.purchased.insert(&cls);
        markBought(*button);
        QVSoundController::playSound("powerup_button");
    } else {
        Purchasescreen::open();
        return;
    }
    Hud::createSettings(&SimpleHintSystem::staticClass());
}

// Called while the base class is being initialised, so a missing init() throws before any part of
// the panel exists.
const platform::Class* checkedGraphics()
{
    const platform::Class* graphics = state().graphicsClass;
    if (!graphics)
        throw std::logic_error("SimpleHintSystem::init must be called before the hint panel opens");
    return graphics;
}

} // namespace

void SimpleHintSystem::init(const platform::Class* graphicsClass, const platform::Class* graphicsButtonClass,
                            platform::Point buttonLoc, platform::Point hintLoc)
{
    if (!graphicsClass || !graphicsButtonClass)
        throw std::invalid_argument("SimpleHintSystem::init needs the panel and the button graphics");
    HintState& s = state();
    // Dropping a button from the map does not take it off a popup that still shows it, so its
    // listener goes first; otherwise an old button could sell into the new Play.
    for (auto& [cls, button] : s.buttons)
        s.presses->listen(button.get(), false);
    s.graphicsClass = graphicsClass;
    s.buttonClass = graphicsButtonClass;
    s.buttonLoc = buttonLoc;
    s.hintLoc = hintLoc;
    s.buttons.clear();
    s.purchased.clear();
    s.pending.clear();
}

void SimpleHintSystem::createHintButton(PopupExtension& popup)
{
    HintState& s = state();
    if (!s.buttonClass)
        throw std::logic_error("SimpleHintSystem::init must be called before a hint button is made");
    // Replaces the entry of an earlier popup of the same class that is still waiting.
    s.pending[&popupClassOf(popup)] = platform::Weak<PopupExtension>(&popup);
    platform::Weak<PopupExtension> target(&popup);
    platform::Loop::current().schedule(0, &popup, [target] {
        if (PopupExtension* shown = target.get())
            putButton(*shown);
    });
}

void SimpleHintSystem::removeHintButton(PopupExtension& popup)
{
    HintState& s = state();
    const platform::Class& cls = popupClassOf(popup);
    // A popup that leaves before its turn gives up its claim. The comparison keeps the entry of
    // another popup of the same class.
    if (auto due = s.pending.find(&cls); due != s.pending.end() && due->second.get() == &popup)
        s.pending.erase(due);
    auto found = s.buttons.find(&cls);
    if (found == s.buttons.end())
        return;
    platform::DisplayObject& button = found->second.get();
    s.presses->listen(button, false);
    if (platform::DisplayObjectContainer* parent = button.parent(); parent && popupHolding(&button) == &popup)
        parent->removeChild(button);
}

SimpleHintSystem::SimpleHintSystem() : Settings(checkedGraphics())
{
    // Closed by a tap anywhere, or by the Back key.
    closebtn().setVisible(false);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &SimpleHintSystem::onStage);
    addEventListener(EngineEvent::DESTROY, this, &SimpleHintSystem::onDestroy);
}

void SimpleHintSystem::onStage(platform::Event& e)
{
    if (e.target() != this)
        return;
    // The set-up below is meant to run once per panel, even if it is put on the stage again.
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &SimpleHintSystem::onStage);
    platform::Stage* shownOn = stage();
    // Kept apart from the panel so that onDestroy() can still reach the stage to remove the tap
    // listener, whatever the panel's own stage() gives by then.
    state().stage = platform::Weak<platform::Stage>(shownOn);
    Engine::resizeDisplayObject(*this);
    // Fixed at opening: a reload that ends later is matched against this name, not against the
    // room shown by then.
    _pictureName = pictureName();
    showPicture();
    // The press that opened the panel must not close it: taps count from the next turn.
    platform::Loop::current().schedule(0, this, [this] {
        if (platform::Stage* on = state().stage.get(); on && !_closed)
            on->addEventListener(platform::MouseEvent::CLICK, this, &SimpleHintSystem::onStageClick);
    });
}

// Shows the picture at once if the store has it, starts or joins a reload if it was released, and
// otherwise leaves the panel without a picture.
void SimpleHintSystem::showPicture()
{
    HintState& s = state();
    if (_closed || _hint)
        return;
    if (platform::RefPtr<platform::BitmapData> data = AssetManagerWrapper::getBitmapData(_pictureName)) {
        _hint = platform::make<platform::Bitmap>(data, true);
        _hint->setX(s.hintLoc.x);
        _hint->setY(s.hintLoc.y);
        addChild(*_hint);
        return;
    }
    if (!s.released.contains(_pictureName))
        return;
    // Set before the test below, so a panel opened while the same picture is already loading takes
    // over that load instead of queueing the file twice.
    s.waiting = platform::Weak<SimpleHintSystem>(this);
    if (s.loading == _pictureName)
        return;
    s.loading = _pictureName;
    AssetManagerWrapper::enqueue("hints/" + _pictureName + ".jpg");
    // The name is copied into the callback, because the panel that asked may be gone when the load
    // ends.
    AssetManagerWrapper::loadQueue([name = _pictureName] {
        HintState& now = state();
        // A load for another room may have begun since: if A ends while B is noted as loading, B's
        // note has to stay.
        if (now.loading == name)
            now.loading.clear();
        SimpleHintSystem* panel = now.waiting.get();
        // With no open panel waiting for this picture, its data is dropped again rather than left
        // in the store. Its name stays in released, so a later panel can still ask for it.
        if (panel && !panel->_closed && panel->_pictureName == name)
            panel->showPicture();
        else
            AssetManagerWrapper::removeBitmapData(name);
    });
}

void SimpleHintSystem::releasePicture()
{
    // A panel closed before its picture arrived has nothing to give back; the load callback drops
    // that data.
    if (!_hint)
        return;
    removeChild(*_hint);
    _hint = nullptr;
    // Only this panel shows the picture; the store loads it again if it is asked for.
    state().released.insert(_pictureName);
    // Removed after the bitmap has gone, and after the name was noted, so pictureExists() goes on
    // answering true.
    AssetManagerWrapper::removeBitmapData(_pictureName);
}

void SimpleHintSystem::onStageClick(platform::MouseEvent&) { destroy(); }

void SimpleHintSystem::onDestroy(EngineEvent& e)
{
    if (e.target() != this)
        return;
    removeEventListener(EngineEvent::DESTROY, this, &SimpleHintSystem::onDestroy);
    // Set before the clean-up, because the task that adds the tap listener and the load callback
    // both test it and may still run.
    _closed = true;
    if (platform::Stage* on = state().stage.get())
        on->removeEventListener(platform::MouseEvent::CLICK, this, &SimpleHintSystem::onStageClick);
    releasePicture();
}

PLATFORM_DEFINE_CLASS(SimpleHintSystem, "Runequay::SimpleHintSystem", com::quorvane::ext::Settings::staticClass())

} // namespace Runequay
