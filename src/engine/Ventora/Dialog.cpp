/*
 * Shows a conversation one part at a time, each with text and, if given, a picture, buttons, a
 * handler and a voice clip. Shared settings and the dialog now on show live in one state record,
 * which the static methods write and the instances read. A stage click or a chosen option leads to
 * nextBlock, which clears the old part and then calls displayBlock for the next one, or removeSelf
 * after the last. displayBlock sets the text, lays everything out and reports PROGRESS. A new
 * language or stage offset draws the current part again, without its voice, through updateLang.
 */
#include "engine/Ventora/Dialog.h"

#include "engine/Ventora/Inventory.h"
#include "engine/Ventora/PicContainer.h"
#include "engine/Ventora/events/DialogEvent.h"
#include "engine/display/Hover.h"
#include "engine/display/Hud.h"
#include "engine/display/SettingsScreen.h"
#include "engine/display/TextExtend.h"
#include "engine/ext/Settings.h"
#include "engine/lexora/LangController.h"
#include "engine/utils/BitmapReference.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/SoundPackage.h"
#include "engine/utils/Utils.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

// g++ 12 warns inside its own regex headers at -O1.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>

namespace {

// The pattern is a regular expression and every match is replaced; text without a match comes back
// unchanged, and a malformed pattern throws std::regex_error.
std::string replaceMatches(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    return std::regex_replace(text, std::regex(pattern), replacement);
}

} // namespace
#pragma GCC diagnostic pop

namespace com::quorvane::Ventora {

using events::DialogEvent;
using lexora::LangController;
using platform::Value;
using utils::Callback;

PLATFORM_DEFINE_CLASS(Dialog, "com.quorvane.Ventora::Dialog", utils::GraphicsDesignExtension::staticClass())

namespace {

struct DialogState {
    // Held weakly, as is the current dialog below, so the settings do not keep either alive; users
    // have to test for null.
    platform::Weak<platform::Stage> stage;
    const platform::Class* graphicsClass = nullptr;
    Dialog::Placement defaultLocOffset;
    bool rawTxt = false;
    std::optional<std::string> soundPackage;
    bool ignoreMissingDub = false;
    std::string dubSuffix = std::string(Dialog::DEFAULT_DUB_SUFFIX);
    // Zero means that no volume has been set yet; the first one given to setDubVolume becomes the
    // reference for later ones.
    double initialDubVolume = 0;
    platform::SoundTransform dubTransform;
    double extraMargins = 0;
    std::optional<double> overridePicY;
    double screenChangeRatio = 1;
    std::optional<platform::Point> stageOffset;
    unsigned automaticSlice = 0;
    std::optional<Dialog::Flow> defaultFlow;
    // The transparent comparison lets playSound search with a string_view without building a
    // string.
    std::map<std::string, const platform::Class*, std::less<>> sounds;
    std::optional<std::pair<std::string, std::string>> alternative;
    const platform::Class* stamp = nullptr;
    platform::RefPtr<platform::Bitmap> defaultDialogActor;
    // The last number handed out to a dialog that came without a code of its own.
    unsigned dialogCodeTrack = 0;
    platform::RefPtr<platform::SoundChannel> dub;
    platform::Weak<Dialog> instance;
};

DialogState& state() { return platform::Platform::current().state<DialogState>(); }

// Runs while the base class is being constructed, before the dialog's own members exist, so it
// works from its argument and the shared state alone. With no class at all it warns and returns
// null.
const platform::Class* chosenClass(const platform::Class* overrideGraphicsClass)
{
    const platform::Class* c = overrideGraphicsClass ? overrideGraphicsClass : state().graphicsClass;
    if (!c)
        platform::trace("Warning: No graphics class defined for dialogs!");
    return c;
}

bool isKind(const platform::DisplayObject* obj, const platform::Class& kind)
{
    return obj && obj->objectClass().derivesFrom(kind);
}

// Climbs the given number of parents: 2 gives the grandparent, and a chain that ends sooner gives
// null.
const platform::DisplayObject* ancestor(const platform::DisplayObject* obj, int levels)
{
    for (int i = 0; i < levels && obj; ++i)
        obj = obj->parent();
    return obj;
}

// Tells whether a click landed inside the HUD or the settings. The test goes by exact depth: the
// HUD is looked for two levels up, the settings two to four and the settings screen two or three,
// so nesting their contents deeper would let clicks through to the dialog.
bool filtered(const platform::DisplayObject* target)
{
    const auto& hud = display::Hud::staticClass();
    const auto& settings = ext::Settings::staticClass();
    const auto& settingsScreen = display::SettingsScreen::staticClass();
    const auto* grand = ancestor(target, 2);
    const auto* great = ancestor(target, 3);
    const auto* greatGreat = ancestor(target, 4);
    return isKind(grand, hud) || isKind(grand, settings) || isKind(grand, settingsScreen) || isKind(great, settings) ||
           isKind(great, settingsScreen) || isKind(greatGreat, settings);
}

} // namespace

// Process-wide settings.

void Dialog::init(platform::Stage& stage, const platform::Class* dialogGraphicsClass,
                  const platform::Class* dialogBtnGraphicsClass, Placement defaultLocOffset, bool rawTxt,
                  const Value& objectInSoundPackage, bool ignoreMissingDub, unsigned automaticSlice)
{
    // A repeated call resets the volume reference, margins, picture height and flow, but leaves
    // the sounds, stamp, default actor and code counter as they were.
    DialogState& s = state();
    s.stage = platform::Weak<platform::Stage>(stage);
    s.graphicsClass = dialogGraphicsClass;
    s.defaultLocOffset = std::move(defaultLocOffset);
    s.rawTxt = rawTxt;
    s.soundPackage = utils::soundPackageOf(objectInSoundPackage);
    s.ignoreMissingDub = ignoreMissingDub;
    s.dubSuffix = std::string(DEFAULT_DUB_SUFFIX);
    s.initialDubVolume = 0;
    s.extraMargins = 0;
    s.overridePicY.reset();
    s.screenChangeRatio = 1;
    setAutomaticSlice(automaticSlice);
    DialogBtn::init(dialogBtnGraphicsClass);
    setFlow(createFlowObject());
}

Dialog::Part Dialog::createPart(std::string txt, Value pic, Callback animFunc,
                                std::optional<std::vector<DialogBtn::Record>> btns, Callback handler,
                                Placement partLocOffset, Callback dialogPartEndFunc, std::optional<bool> rawTxt,
                                std::optional<Flow> flow, double manualOverrideMargins)
{
    return Part{std::move(txt),
                std::move(pic),
                std::move(animFunc),
                std::move(btns),
                std::move(handler),
                std::move(partLocOffset),
                std::move(flow),
                std::move(dialogPartEndFunc),
                rawTxt,
                manualOverrideMargins};
}

platform::Ref<platform::Bitmap> Dialog::createDialogPic(const platform::Class& pic,
                                                        std::optional<platform::Point> locOffset)
{
    platform::Ref<platform::Object> made = pic.construct();
    auto* obj = dynamic_cast<platform::DisplayObject*>(&made.get());
    if (!obj)
        throw std::invalid_argument(pic.textForm() + " is not a display object");
    return createDialogPicFromDisplayObject(*obj, locOffset);
}

platform::Ref<platform::Bitmap> Dialog::createDialogPicFromDisplayObject(platform::DisplayObject& picGraphics,
                                                                         std::optional<platform::Point> locOffset)
{
    // Rounds up so that a fraction of a pixel is not cut off, and never goes below one: a width of
    // 40.2 gives 41, and an empty graphic gives 1.
    int w = std::max(1, static_cast<int>(std::ceil(picGraphics.width())));
    int h = std::max(1, static_cast<int>(std::ceil(picGraphics.height())));
    auto data = platform::make<platform::BitmapData>(w, h, true, 0);
    platform::Platform::current().drawToBitmap(*data, picGraphics);
    auto bitmap = platform::make<platform::Bitmap>(platform::RefPtr<platform::BitmapData>(data));
    // A nonzero offset is measured to the far edge of the picture: the default of -10 puts one 41
    // wide at x = -51, so it ends 10 to the left of the origin. An offset of zero leaves that axis
    // at 0.
    platform::Point offset = locOffset.value_or(platform::Point{-10, 0});
    if (offset.x != 0)
        bitmap->setX(offset.x - bitmap->width());
    if (offset.y != 0)
        bitmap->setY(offset.y - bitmap->height());
    return bitmap;
}

Dialog::Flow Dialog::createFlowObject(std::string_view flowH, std::string_view flowV)
{
    if (flowH == LEFT && flowV == VERTICAL)
        throw std::logic_error("Horizontal flow = LEFT && Vertical flow = VERTICAL?! Check again please");
    return Flow{std::string(flowH), std::string(flowV)};
}

void Dialog::setFlow(Flow flowObject) { state().defaultFlow = std::move(flowObject); }
std::string Dialog::flowH() { return state().defaultFlow ? state().defaultFlow->flowH : std::string(); }
std::string Dialog::flowV() { return state().defaultFlow ? state().defaultFlow->flowV : std::string(); }

void Dialog::playDub(std::string_view dubName)
{
    DialogState& s = state();
    if (!s.soundPackage || LangController::isMute())
        return;
    std::string name(dubName);
    // A text key that exists with the language's suffix wins; only when there is none is the name
    // rewritten by the pattern from setAlternativeGender.
    if (auto suffix = LangController::alternative()) {
        if (LangController::keyExists(name + *suffix))
            name += *suffix;
        else if (s.alternative)
            name = replaceMatches(name, s.alternative->first, s.alternative->second);
    }
    std::string className = *s.soundPackage + name + s.dubSuffix;
    const platform::Class* soundClass = platform::ClassRegistry::global().find(className);
    // A missing clip is skipped with a warning only if init allowed that; otherwise the registry's
    // get is asked for the same name.
    if (!soundClass && s.ignoreMissingDub) {
        platform::trace("Warning: Missing sound: '" + name + "'");
        return;
    }
    const platform::Class& c = soundClass ? *soundClass : platform::ClassRegistry::global().get(className);
    platform::Ref<platform::Object> made = c.construct();
    auto* sound = dynamic_cast<platform::Sound*>(&made.get());
    if (!sound)
        throw std::invalid_argument(c.textForm() + " is not a sound");
    // This replaces the channel without stopping the one before, which is why nextBlock calls
    // stopDub before it shows another part.
    s.dub = sound->play();
    if (s.dub)
        s.dub->setSoundTransform(s.dubTransform);
}

void Dialog::stopDub()
{
    DialogState& s = state();
    if (s.dub)
        s.dub->stop();
    s.dub = nullptr;
}

void Dialog::setDubVolume(double volume)
{
    DialogState& s = state();
    double v = volume;
    // The first volume is used as it stands; later ones are slider positions where one half means
    // that first volume. After a first 0.4, a slider at 0.5 gives 0.5 * 0.4 * 2 = 0.4 and at 1
    // gives 0.8.
    if (s.initialDubVolume == 0)
        s.initialDubVolume = volume;
    else
        v = volume * s.initialDubVolume * 2;
    s.dubTransform = platform::SoundTransform{v, 0};
    if (s.dub)
        s.dub->setSoundTransform(s.dubTransform);
}

double Dialog::volume() { return state().dubTransform.volume; }
double Dialog::convertVolumeToSlider() { return volume() / (state().initialDubVolume * 2); }
void Dialog::setDubSuffix(std::string suffix) { state().dubSuffix = std::move(suffix); }

void Dialog::setAlternativeGender(std::string original, std::string alternative)
{
    state().alternative = std::make_pair(std::move(original), std::move(alternative));
}

void Dialog::setNoPicExtraMargins(double value) { state().extraMargins = value; }
// Zero, negative and NaN values all become 0, which turns slicing off; the test also keeps a
// negative number out of the unsigned conversion. Fractions are dropped, so 30.7 gives 30.
void Dialog::setAutomaticSlice(double value) { state().automaticSlice = value > 0 ? static_cast<unsigned>(value) : 0; }
void Dialog::setPicY(std::optional<double> value) { state().overridePicY = value; }

void Dialog::setSound(std::string type, const platform::Class* sound) { state().sounds[std::move(type)] = sound; }
void Dialog::setStamp(const platform::Class* stamp) { state().stamp = stamp; }

void Dialog::setDefaultDialogActor(platform::RefPtr<platform::Bitmap> dialogActor)
{
    state().defaultDialogActor = std::move(dialogActor);
}

platform::Bitmap* Dialog::defaultDialogActor() { return state().defaultDialogActor.get(); }

void Dialog::setStageOffset(std::optional<platform::Point> value, double screenChangeRatio)
{
    DialogState& s = state();
    s.stageOffset = value;
    s.screenChangeRatio = screenChangeRatio;
    // The dialog on show is laid out again at once, so that it takes up the new offset.
    if (Dialog* d = s.instance.get())
        d->updateLang();
}

double Dialog::overridePicY() { return state().overridePicY.value_or(0); }
double Dialog::extraMargins() { return state().extraMargins; }
double Dialog::screenChangeRatio() { return state().screenChangeRatio; }
std::optional<platform::Point> Dialog::stageOffset() { return state().stageOffset; }
const Dialog::Placement& Dialog::defaultLocOffset() { return state().defaultLocOffset; }
platform::Stage* Dialog::stageOf() { return state().stage.get(); }

std::optional<Dialog::InventoryBox> Dialog::inventoryBox()
{
    Inventory* inventory = Inventory::instance();
    if (!inventory)
        return std::nullopt;
    return InventoryBox{inventory->isVertical(), inventory->visible(), inventory->width(), inventory->y()};
}

bool Dialog::rawTxt() { return state().rawTxt; }
const platform::Class* Dialog::dialogGraphicsClass() { return state().graphicsClass; }
Dialog* Dialog::instance() { return state().instance.get(); }
void Dialog::setInstance(Dialog* dialog) { state().instance = platform::Weak<Dialog>(dialog); }

void Dialog::playSound(std::string_view type)
{
    auto& sounds = state().sounds;
    // A type with no entry, or with a null class, is silent.
    if (auto it = sounds.find(type); it != sounds.end() && it->second)
        utils::QVSoundController::playSound(*it->second);
}

std::string Dialog::sliceText(std::string text)
{
    unsigned automatic = state().automaticSlice;
    if (automatic == 0)
        return text;
    // The stricter of the language's limit and the automatic one applies.
    unsigned cap = std::min(LangController::dialogsSlice(), automatic);
    std::size_t target = 0;
    if (cap > 0 && !text.empty()) {
        // Evens out the lines instead of filling each to the limit: 100 characters with a cap of
        // 40 need (100 + 39) / 40 = 3 lines, so the target is 33. The size counts bytes, so a
        // letter of several bytes counts more than once.
        std::size_t lines = (text.size() + cap - 1) / cap;
        target = text.size() / lines;
    }
    std::size_t counter = 0;
    for (char& c : text) {
        ++counter;
        if (c == '\n') {
            counter = 0;
        } else if (c == ' ' && counter >= target) {
            // Breaks at the first space at or past the target, so words stay whole and a line can
            // run longer than the target. A line break already in the text starts the count
            // afresh.
            c = '\n';
            counter = 0;
        }
    }
    return text;
}

// A dialog.

Dialog::Dialog(Parts partsData, Callback finishFunc, Placement dialogLocOffset, std::optional<Flow> flow,
               const platform::Class* overrideGraphicsClass, Value dialogCode)
    : GraphicsDesignExtension(chosenClass(overrideGraphicsClass)),
      _graphicsClass(overrideGraphicsClass ? overrideGraphicsClass : state().graphicsClass),
      _finishFunc(std::move(finishFunc)), _dialogLocOffset(std::move(dialogLocOffset)), _flow(std::move(flow))
{
    // The caps above and below are optional: a failed lookup or a part that is not a clip gives
    // null, and fitCaps skips it. The centre has no such leniency and throws.
    auto cap = [this](std::string_view name) -> platform::MovieClip* {
        try {
            return dynamic_cast<platform::MovieClip*>(getInner(name, true));
        } catch (const std::exception&) {
            return nullptr;
        }
    };
    _bgTop = cap("bgtop");
    auto* center = dynamic_cast<platform::MovieClip*>(getInner("bgcenter"));
    if (!center)
        throw std::logic_error("The part 'bgcenter' of " + (_graphicsClass ? _graphicsClass->textForm() : "a dialog") +
                               " is not a clip");
    _bgCenter = center;
    _bgBottom = cap("bgbottom");
    _txt = platform::make<display::TextExtend>(getInner("txt"));
    _txt->setAutoSize("left");
    _txt->setMultiline(true);
    _txt->setWordWrap(false);
    applyFieldSettings();
    _partsData = std::move(partsData);
    // A code that is empty or zero is replaced by the next number, starting at 1.
    if (dialogCode.truthy()) {
        _dialogCode = std::move(dialogCode);
    } else {
        _dialogCode = Value(++state().dialogCodeTrack);
    }
}

Dialog::~Dialog() = default;

// Called from the constructor and again by updateLang, since the font, the direction and the
// embedding all depend on the language.
void Dialog::applyFieldSettings()
{
    _txt->setEmbedFonts(LangController::embedFonts());
    if (auto direction = LangController::direction())
        _txt->setDirection(*direction);
    // Starts from the field's present format, so that only the font changes and the other
    // attributes are kept.
    platform::TextFormat format = _txt->defaultTextFormat().value_or(platform::TextFormat{});
    format.font = LangController::font();
    _txt->setDefaultTextFormat(format);
    // Has to come after the general setting above, which it overrides for any font but the
    // default.
    if (!LangController::isDefaultFont())
        _txt->setEmbedFonts(true);
}

// Moves on by one part. The index counts the parts started: with two parts, the first call shows
// part 0, the second shows part 1 and the third closes the dialog.
void Dialog::nextBlock(platform::MouseEvent* e)
{
    // Clicks in the HUD or settings do not advance the dialog; a call without an event skips this
    // test.
    if (e) {
        auto* target = dynamic_cast<platform::DisplayObject*>(e->target());
        if (target && target->parent() && filtered(target))
            return;
    }
    stopDub();
    if (_index > 0) {
        // Here destroy only detaches the part being left; the dialog itself lives on, and
        // displayBlock makes it the current instance again.
        destroy();
        LangController::unbind(this, &Dialog::updateLang);
        if (_btns) {
            for (auto& btn : *_btns)
                if (btn->parent() == this)
                    removeChild(*btn);
            _btns.reset();
        }
    }
    if (_dialogPartEndFunc) {
        // Taken out and cleared before the call, so a callback that itself leads back to nextBlock
        // does not run a second time.
        Callback end = std::move(_dialogPartEndFunc);
        _dialogPartEndFunc = {};
        end.call();
    }
    if (_index < _partsData.size()) {
        // Raised before the part is shown, because updateLang finds the current part at the index
        // minus one, even if called during display.
        ++_index;
        displayBlock(_partsData[_index - 1]);
    } else {
        removeSelf();
    }
}

void Dialog::displayBlock(const Part& part)
{
    // Zero margins in a part stand for the default.
    _margins = part.margins != 0 ? part.margins : MARGINS;
    if (part.animFunc)
        part.animFunc.call();
    _handler = part.handler;
    // A handler without buttons could never be reached, so it is an error; buttons without a
    // handler still advance the dialog and only cause a warning.
    if (_handler && !part.btns)
        throw std::logic_error("You've defined a handler but didn't defined any buttons to go with it");
    if (part.btns && !_handler)
        platform::trace("Warning: You've defined buttons but didn't define any handler to go with them (Dialog:\"" +
                        part.txt + "\")");
    if (_pic && _pic->parent() == this)
        removeChild(*_pic);
    _pic = nullptr;
    platform::RefPtr<platform::DisplayObject> picture;
    // A bitmap reference is rebuilt and placed so that it ends 10 left of the origin; a display
    // object keeps its own position. Any other value, or a failed rebuild, means no picture.
    if (auto* reference = part.pic.as<utils::BitmapReference>()) {
        if (auto data = utils::BitmapReference::reconstruct(part.pic)) {
            auto bitmap = platform::make<platform::Bitmap>(data);
            bitmap->setX(-10 - bitmap->width());
            picture = bitmap;
        }
        (void)reference;
    } else if (auto* obj = part.pic.as<platform::DisplayObject>()) {
        picture = obj;
    }
    if (picture)
        _pic = platform::make<PicContainer>(*picture);
    _txt->setX(0);
    _txt->setY(0);
    _bgCenter->setX(0);
    _bgCenter->setY(0);
    bool raw = part.rawTxt ? *part.rawTxt : state().rawTxt;
    std::string text = part.txt;
    // The text of a part that is not raw is a key, used both for the voice clip and for the
    // translation; raw text is shown as written and has no clip.
    if (!raw) {
        playDub(part.txt);
        if (!_dontBind)
            LangController::bind(this, &Dialog::updateLang, false);
        text = LangController::getString(part.txt);
    }
    text = sliceText(std::move(text));
    _txt->setText(text);
    display::Hover::fixMainCursor();
    // The part's own flow goes before the dialog's, and that before the shared default.
    std::optional<Flow> flow = part.flow ? part.flow : _flow ? _flow : state().defaultFlow;
    const auto* word = std::get_if<std::string>(&part.partLocOffset);
    // A part located by the word for centre gets a centred vertical flow, unless it names a flow
    // itself.
    if (!part.flow && word && *word == CENTER)
        flow = Flow{std::string(CENTER), std::string(VERTICAL)};
    Flow used = flow.value_or(Flow{std::string(LEFT), std::string(HORIZONTAL)});
    if (used.flowH == CENTER)
        locateCenter(_pic.get(), part, used);
    else
        locateLeft(_pic.get(), part, used);
    setInstance(this);
    place(_pic.get(), part, used);
    // Comes after the layout, since the caps copy the position and width of the finished
    // background.
    fitCaps();
    placeStamp();
    // Stored only now that the part is on show; nextBlock calls it when the part is left.
    _dialogPartEndFunc = part.dialogPartEndFunc;
    DialogEvent progress(DialogEvent::PROGRESS, this, nullptr, static_cast<bool>(_btns));
    dispatchEvent(progress);
}

void Dialog::fitCaps()
{
    if (_bgTop) {
        _bgTop->setX(_bgCenter->x());
        _bgTop->setWidth(_bgCenter->width());
        // The caps sit flush against the centre: with the centre at y = 20 and 100 high, a top cap
        // 15 high goes to y = 5 and the bottom cap to y = 120.
        _bgTop->setY(_bgCenter->y() - _bgTop->height());
    }
    if (_bgBottom) {
        _bgBottom->setX(_bgCenter->x());
        _bgBottom->setWidth(_bgCenter->width());
        _bgBottom->setY(_bgCenter->y() + _bgCenter->height());
    }
}

void Dialog::placeStamp()
{
    const platform::Class* stamp = state().stamp;
    if (!stamp)
        return;
    // The old stamp goes first and the new one is added last, so neither counts towards the width
    // and height that the position is worked out from.
    if (_stamp && _stamp->parent() == this)
        removeChild(*_stamp);
    _stamp = nullptr;
    platform::Ref<platform::Object> made = stamp->construct();
    auto* obj = dynamic_cast<platform::DisplayObject*>(&made.get());
    if (!obj)
        throw std::invalid_argument(stamp->textForm() + " is not a display object");
    utils::Utils::makeDisplayObjectUnresponsive(*obj);
    if (auto* sprite = dynamic_cast<platform::Sprite*>(obj))
        sprite->setButtonMode(false);
    // In a dialog 300 wide with margins of 10, a stamp 40 wide goes to x = 300 - 40 - 20 = 240,
    // with its lower edge at the dialog's height.
    obj->setX(width() - obj->width() - 2 * _margins);
    obj->setY(height() - obj->height());
    addChild(*obj);
    _stamp = obj;
}

// Announces the end instead of leaving the display list itself: REMOVE listeners run first, then
// the finish callback.
void Dialog::removeSelf()
{
    playSound("close");
    DialogEvent removed(DialogEvent::REMOVE, nullptr, nullptr);
    dispatchEvent(removed);
    if (_finishFunc)
        _finishFunc.call();
}

void Dialog::destroy()
{
    DialogState& s = state();
    // Another dialog may have become the current one meanwhile, and its entry must not be cleared.
    if (s.instance.get() == this)
        s.instance = platform::Weak<Dialog>();
    if (platform::Stage* stage = s.stage.get())
        stage->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &Dialog::onStageUp);
    if (_btns)
        for (auto& btn : *_btns) {
            btn->destroy();
            btn->removeEventListener(DialogEvent::CLICK, this, &Dialog::optionChosen);
        }
    LangController::unbind(this, &Dialog::updateLang);
    stopDub();
}

void Dialog::addListeners()
{
    // With buttons, only choosing one moves the dialog on; without them, releasing the mouse
    // anywhere on the stage does, apart from the places that nextBlock filters out.
    if (_btns) {
        for (auto& btn : *_btns) {
            btn->addListeners();
            btn->addEventListener(DialogEvent::CLICK, this, &Dialog::optionChosen);
        }
    } else if (platform::Stage* stage = state().stage.get()) {
        stage->addEventListener(platform::MouseEvent::MOUSE_UP, this, &Dialog::onStageUp);
    }
}

// The handler in force after moving on is the next part's, so an option of a part that is not
// the last reaches the next part's handler, or none.
void Dialog::optionChosen(DialogEvent& e)
{
    // Keeps the dialog alive to the end of this method, as moving on can run callbacks that
    // release the last other reference to it.
    platform::Ref<Dialog> pin(*this);
    // Read before moving on, because nextBlock destroys the buttons and drops the list that holds
    // them.
    Value option = e.option();
    nextBlock();
    if (_handler) {
        Value args[] = {Value(platform::RefPtr<platform::Object>(this)), option};
        _handler.call(args);
    }
}

void Dialog::onStageUp(platform::MouseEvent& e) { nextBlock(&e); }

// Runs the whole of displayBlock again for the current part, so its animation callback and the
// PROGRESS event are repeated too. Before the first part is shown it does nothing.
void Dialog::updateLang()
{
    if (_index == 0 || _index > _partsData.size())
        return;
    applyFieldSettings();
    DialogState& s = state();
    // Without a sound package playDub returns at once, so the redraw does not start the voice clip
    // over.
    std::optional<std::string> package = std::move(s.soundPackage);
    s.soundPackage.reset();
    // Keeps displayBlock from binding this method a second time while it is being called.
    _dontBind = true;
    try {
        displayBlock(_partsData[_index - 1]);
    } catch (...) {
        // The package is shared by all dialogs, so it has to be put back even when the display
        // fails; otherwise later parts would have no voice.
        state().soundPackage = std::move(package);
        throw;
    }
    state().soundPackage = std::move(package);
}

} // namespace com::quorvane::Ventora
