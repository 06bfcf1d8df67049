// The dialogs a room hosts: opening them from parts or a single text, the stored references
// that let an open dialog be saved, the codes of the dialogs shown, and the input locks.

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/display/GpuLayer.h"
#include "engine/utils/BitmapReference.h"
#include "engine/utils/FunctionReference.h"
#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"

namespace com::quorvane::Ventora {

using events::DialogEvent;
using platform::Value;
using utils::Callback;
using utils::FunctionReference;
using utils::Utils;

namespace {

// Accepts a saved class either as a class value or as text to look up. An empty value, an empty
// text or the word "null" gives nullptr, which createDialog takes as no override.
const platform::Class* classFromText(const Value& v)
{
    if (v.isClass())
        return &v.asClass();
    if (!v.isString() || v.asString().empty() || v.asString() == "null")
        return nullptr;
    return &Utils::stringToClass(v.asString());
}

// Codes are compared by their text, so two codes that read the same share one entry in
// _dialogsCreated.
std::string codeKey(const Value& code) { return code.toText(); }

/// A part's function as a stored reference under its own key; anything else stays.
void storePartFunction(Callback& func, std::vector<Value> keyParts, std::string_view name)
{
    if (!func.isFunction())
        return;
    keyParts.emplace_back(name);
    std::string key = FunctionReference::createKey(std::span<const Value>(keyParts));
    func = Callback(FunctionReference::createFunctionReference(Value(key), func.resolve()));
}

} // namespace

// Looks in the room's own package, first for Main and then for Characters. A class that is absent,
// lacks the static method or returns something other than a bitmap is passed over, so the result
// is null only when both names fail.
platform::RefPtr<platform::Bitmap> InteractiveScreen::mainDialogActor() const
{
    std::string package = Utils::getMainPackage(self());
    for (std::string_view name : {"Main", "Characters"}) {
        const platform::Class* c = platform::ClassRegistry::global().find(package + std::string(name));
        if (!c)
            continue;
        const auto* member = c->findStaticMethod("DIALOG_ACTOR_MAIN");
        if (!member)
            continue;
        Value actor = (*member)({});
        if (auto* bitmap = actor.as<platform::Bitmap>())
            return bitmap;
    }
    return nullptr;
}

// Wraps the text in a single part with the main actor as its picture, or an empty value if there
// is none, and leaves the references to the overload below.
InteractiveScreen::RegisteredDialog InteractiveScreen::registerDialogReference(std::string_view text,
                                                                               Callback finishFunc, Value dialogCode,
                                                                               const platform::Class* overrideClass,
                                                                               Dialog::Placement dialogLocOffset,
                                                                               std::optional<Dialog::Flow> flow)
{
    platform::RefPtr<platform::Bitmap> actor = mainDialogActor();
    Dialog::Parts parts{
        Dialog::createPart(std::string(text), actor ? Value(platform::RefPtr<platform::Object>(actor)) : Value())};
    return registerDialogReference(parts, std::move(finishFunc), std::move(dialogCode), overrideClass,
                                   std::move(dialogLocOffset), std::move(flow));
}

// Replaces the dialog's functions with stored references and its bitmaps with bitmap references.
// The caller's parts are changed in place, and the result carries a copy of them.
InteractiveScreen::RegisteredDialog InteractiveScreen::registerDialogReference(Dialog::Parts& data, Callback finishFunc,
                                                                               Value dialogCode,
                                                                               const platform::Class* overrideClass,
                                                                               Dialog::Placement dialogLocOffset,
                                                                               std::optional<Dialog::Flow> flow)
{
    const platform::Class* graphicsClass = overrideClass ? overrideClass : Dialog::dialogGraphicsClass();
    std::vector<Value> keyParts{self(), graphicsClass ? Value(*graphicsClass) : Value(nullptr)};
    for (std::size_t i = 0; i < data.size(); ++i) {
        Dialog::Part& part = data[i];
        keyParts.emplace_back(part.txt);
        if (auto* bitmap = part.pic.as<platform::Bitmap>(); bitmap && bitmap->bitmapData())
            part.pic = Value(platform::RefPtr<platform::Object>(
                utils::BitmapReference::create(platform::Ref<platform::BitmapData>(*bitmap->bitmapData()))));
        // The part's place keeps two parts of the same text from sharing their functions' keys.
        std::vector<Value> partKey{self(), keyParts[1], Value(part.txt), Value(static_cast<unsigned>(i))};
        storePartFunction(part.animFunc, partKey, "animFunc");
        storePartFunction(part.handler, partKey, "handler");
        storePartFunction(part.dialogPartEndFunc, partKey, "dialogPartEndFunc");
    }
    // A callback given as a method name is checked now, so a wrong name throws at registration and
    // not when the dialog ends. That name also enters the key in place of "finishFunc".
    if (finishFunc) {
        std::string name = "finishFunc";
        if (finishFunc.isMethodName()) {
            name = std::string(finishFunc.methodName());
            if (!objectClass().findMethod(name))
                throw std::logic_error("Can't find function '" + name + "' inside " + self().toText() +
                                       ", make sure function exists and PUBLIC");
            finishFunc = Callback(FunctionReference::publicMethod(self(), name));
        }
        // For the parts "Hi" and "Bye" and a plain function, the key is made of the room, the
        // class, "Hi", "Bye" and "finishFunc", so dialogs that differ in one text get different
        // keys.
        keyParts.emplace_back(name);
        if (finishFunc.isFunction()) {
            std::string key = FunctionReference::createKey(std::span<const Value>(keyParts));
            finishFunc = Callback(FunctionReference::createFunctionReference(Value(key), finishFunc.resolve()));
        }
    }
    return RegisteredDialog{data,          std::move(finishFunc), std::move(dialogLocOffset), std::move(flow),
                            graphicsClass, std::move(dialogCode)};
}

Dialog& InteractiveScreen::createDialogFromRegisteredReference(RegisteredDialog dialog)
{
    return createDialog(std::move(dialog.parts), std::move(dialog.finishFunc), std::move(dialog.dialogLocOffset),
                        std::move(dialog.flow), dialog.graphicsClass, std::move(dialog.dialogCode));
}

Dialog& InteractiveScreen::createDialog(const platform::Array& data, Callback finishFunc)
{
    return createDialog(Dialog::partsFromValue(data), std::move(finishFunc));
}

Dialog& InteractiveScreen::createDialog(Dialog::Parts data, Callback finishFunc, Dialog::Placement dialogLocOffset,
                                        std::optional<Dialog::Flow> flow, const platform::Class* overrideClass,
                                        Value dialogCode)
{
    RegisteredDialog registered = registerDialogReference(data, std::move(finishFunc), dialogCode, overrideClass);
    if (!_dialogsCreated)
        _dialogsCreated.emplace();
    auto dialog = platform::make<Dialog>(std::move(registered.parts), std::move(registered.finishFunc),
                                         std::move(dialogLocOffset), std::move(flow), registered.graphicsClass,
                                         std::move(dialogCode));
    // hearDialog works on _dialog, so the field is set first. The code is read back from the
    // dialog because the argument was moved into it.
    _dialog = dialog.get();
    (*_dialogsCreated)[codeKey(dialog->dialogCode())] = true;
    // The room listens before the first block starts, so a PROGRESS event sent by nextBlock
    // already sets the locks. The dialog is not a child yet, and a lock added at that point ends
    // up below it once addChild runs.
    hearDialog(true);
    dialog->nextBlock();
    addChild(*dialog);
    display::GpuLayer::toFront(*dialog);
    DialogEvent created(DialogEvent::CREATE);
    bubbleEvent(created);
    return *dialog;
}

// Opens a dialog of one part. Without an actor the picture is the room's main actor, then the
// default one, then nothing. A given actor is used as it is and skips the talking methods.
Dialog& InteractiveScreen::createSingleDialog(std::string_view data, platform::DisplayObject* dialogActor,
                                              Callback finishFunc, Dialog::Placement dialogLocOffset,
                                              std::optional<Dialog::Flow> flow, const platform::Class* overrideClass,
                                              Value dialogCode)
{
    bool mainSpeaks = dialogActor == nullptr;
    Value picture = dialogActor ? Value(platform::RefPtr<platform::Object>(dialogActor)) : Value();
    if (!dialogActor) {
        platform::RefPtr<platform::Bitmap> actor = mainDialogActor();
        if (!actor)
            actor = Dialog::defaultDialogActor();
        if (actor)
            picture = Value(platform::RefPtr<platform::Object>(actor));
    }
    // In a room with a mainActorPlayer method, that method runs at once and dontTalk is tied to
    // the end of the dialog. A finish callback that already names dontTalk is left alone, so it
    // does not run twice.
    if (mainSpeaks && objectClass().findMethod("mainActorPlayer")) {
        FunctionReference::Function dontTalk = FunctionReference::publicMethod(self(), "dontTalk");
        FunctionReference::publicMethod(self(), "mainActorPlayer")({});
        if (!finishFunc) {
            finishFunc = Callback("dontTalk");
        } else if (finishFunc.methodName() != "dontTalk") {
            Callback given = std::move(finishFunc);
            Value room = self();
            // A finish callback "leave" becomes one function that runs dontTalk and then leave,
            // with the room passed as the object to call it on.
            finishFunc = Callback([dontTalk, given, room](std::span<const Value>) {
                dontTalk({});
                given.call({}, room);
            });
        }
    }
    return createDialog({Dialog::createPart(std::string(data), std::move(picture))}, std::move(finishFunc),
                        std::move(dialogLocOffset), std::move(flow), overrideClass, std::move(dialogCode));
}

// removeDialog leaves the entry in place, so the answer stays true after the dialog has closed.
bool InteractiveScreen::dialogAppeared(const Value& dialogCode) const
{
    return _dialogsCreated && _dialogsCreated->count(codeKey(dialogCode)) > 0;
}

void InteractiveScreen::hearDialog(bool on)
{
    if (!_dialog)
        return;
    if (on) {
        _dialog->addEventListener(DialogEvent::PROGRESS, this, &InteractiveScreen::dialogProgress);
        _dialog->addEventListener(DialogEvent::REMOVE, this, &InteractiveScreen::removeDialogEvent);
    } else {
        _dialog->removeEventListener(DialogEvent::PROGRESS, this, &InteractiveScreen::dialogProgress);
        _dialog->removeEventListener(DialogEvent::REMOVE, this, &InteractiveScreen::removeDialogEvent);
    }
}

// Sets the locks for the block now shown. Without options the whole engine is disabled. With
// options the engine is enabled, so the inventory is disabled separately and a clear sprite covers
// the room behind the dialog.
void InteractiveScreen::dialogProgress(DialogEvent& e)
{
    removeBackLock();
    if (!e.hasOptions()) {
        disableEngine(true);
        return;
    }
    enableEngine();
    disableInventory();
    // Made once and reused, with the size the room has at that moment. A fill of zero alpha is
    // unseen but still takes the mouse.
    if (!_dialogBackLock) {
        _dialogBackLock = platform::make<platform::Sprite>();
        _dialogBackLock->graphics().beginFill(16777215, 0);
        _dialogBackLock->graphics().drawRect(0, 0, width(), height());
    }
    // Inserting at the dialog's index pushes the dialog up by one: with the dialog at 4, the lock
    // gets 4 and the dialog 5. A dialog not yet added will land above the lock later.
    if (_dialog && _dialog->parent() == this && _dialog->stage())
        addChildAt(*_dialogBackLock, getChildIndex(*_dialog));
    else
        addChild(*_dialogBackLock);
}

void InteractiveScreen::removeBackLock()
{
    if (_dialogBackLock && _dialogBackLock->stage() && _dialogBackLock->parent())
        _dialogBackLock->parent()->removeChild(*_dialogBackLock);
}

void InteractiveScreen::removeDialog()
{
    if (!_dialog)
        return;
    // Keeps the dialog alive after it loses its parent and _dialog is cleared. Listening stops
    // before destroy, so a REMOVE event sent from there cannot start a second removal.
    platform::Ref<Dialog> dialog(*_dialog);
    hearDialog(false);
    dialog->destroy();
    display::GpuLayer::cleanFront(*dialog);
    if (dialog->parent())
        dialog->parent()->removeChild(*dialog);
    _dialog = nullptr;
    removeBackLock();
    enableEngine();
    enableInventory();
}

void InteractiveScreen::removeDialogEvent(DialogEvent& e)
{
    // Cloned before the dialog that sent it is destroyed, and sent on after the removal, when
    // _dialog is null and the engine is enabled again.
    auto relayed = e.clone();
    removeDialog();
    bubbleEvent(*relayed);
}

// Opens a saved dialog through createDialog, so its references, code and listeners are set up as
// for a new one. Data without a "_dialog" record is ignored, and a missing field reads as an empty
// value.
void InteractiveScreen::loadSavedDialog(const platform::Record& data)
{
    const Value* saved = data.find("_dialog");
    if (!saved || !saved->isRecord())
        return;
    const platform::Record& r = saved->asRecord();
    auto field = [&r](std::string_view name) {
        const Value* v = r.find(name);
        return v ? *v : Value();
    };
    Value parts = field("partsData");
    Dialog& dialog = createDialog(
        parts.isArray() ? Dialog::partsFromValue(parts.asArray()) : Dialog::Parts{},
        Callback::fromValue(field("finishFunc")), Dialog::placementFromValue(field("dialogLocOffset")),
        Dialog::flowFromValue(field("flow")), classFromText(field("overrideGraphicsClass")), field("dialogCode"));
    platform::trace("loaded saved dialog " + dialog.toString());
}

} // namespace com::quorvane::Ventora
