/*
 * Shows a tooltip box for a bound object by swapping two listeners on that object: a mouse move
 * builds the box and waits for the roll-out, and the roll-out removes the box and waits for the
 * next move. The static calls, the binder and the box share one TooltipState that belongs to the
 * current platform. init must come before bind, which refuses to work without a container and a
 * default graphic. A new box is sized in its constructor, placed when it reaches the stage, and
 * then follows the stage's mouse moves until destroy takes its listeners off.
 */
#include "engine/display/Tooltip.h"

#include "engine/display/Hover.h"
#include "engine/display/TextExtend.h"
#include "engine/lexora/LangController.h"
#include "engine/utils/SoundPackage.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>

namespace com::quorvane::display {

using lexora::LangController;
using platform::MouseEvent;

const platform::Class& Tooltip::staticClass()
{
    // Made by the service for a bound object, never by class alone.
    static const platform::Class c("com.quorvane.display::Tooltip", &GraphicsDesignExtension::staticClass());
    return c;
}

namespace {

/// The owner of the service's listeners on bound objects.
class TooltipBinder : public platform::Object {
public:
    void onMove(MouseEvent& e);
    void onOut(MouseEvent& e);
};

struct Binding {
    // Held so that a bound object outlives its record, until unbound.
    platform::Ref<platform::DisplayObject> object;
    Tooltip::Record record;
};

struct TooltipState {
    platform::Weak<platform::DisplayObjectContainer> container;
    const platform::Class* graphics = nullptr;
    // Joined by OR with the record's own flag, so once this is true no record can have its text
    // read as a key.
    bool rawTxt = false;
    std::optional<std::string> soundPackage;
    // Keyed by address, which stays valid because the Binding beside it holds the object. Absent
    // until the first bind, so onMove and unbind test it before use.
    std::optional<std::map<const platform::DisplayObject*, Binding>> initiators;
    platform::RefPtr<Tooltip> instance;
    // The latest dub, kept so that stopDub can end it. Hiding the box does not touch it, so a
    // voice may go on after the box has gone.
    platform::RefPtr<platform::SoundChannel> dub;
    platform::Ref<TooltipBinder> binder = platform::make<TooltipBinder>();
};

TooltipState& state() { return platform::Platform::current().state<TooltipState>(); }

// Drops the fraction before halving, so positions come out whole: 88.6 becomes 88, then 44.
int half(double v) { return static_cast<int32_t>(v) >> 1; }

void removeShown()
{
    TooltipState& s = state();
    // The state is emptied before the box is taken apart, so code that runs during the removal
    // already finds no tooltip on show.
    platform::RefPtr<Tooltip> shown = std::exchange(s.instance, nullptr);
    if (!shown)
        return;
    shown->destroy();
    if (platform::DisplayObjectContainer* parent = shown->parent())
        parent->removeChild(*shown);
}

void TooltipBinder::onMove(MouseEvent& e)
{
    auto* initiator = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!initiator)
        return;
    // Off first, so that one hover builds one box; onOut puts it back.
    initiator->removeEventListener(MouseEvent::MOUSE_MOVE, this, &TooltipBinder::onMove);
    removeShown();
    TooltipState& s = state();
    platform::DisplayObjectContainer* container = s.container.get();
    if (!s.initiators || !container)
        return;
    auto it = s.initiators->find(initiator);
    if (it == s.initiators->end())
        return;
    // A copy, so that building the box does not depend on the map entry staying in place.
    const Tooltip::Record record = it->second.record;
    bool dub = s.soundPackage && !LangController::isMute() && record.dub;
    auto made =
        platform::make<Tooltip>(record.txt, *initiator, record.graphicsOverride ? record.graphicsOverride : s.graphics,
                                record.rawTxt || s.rawTxt, dub);
    // Recorded before addChild, so code that runs as the box is added can already find it through
    // instance().
    s.instance = made;
    container->addChild(*made);
    initiator->addEventListener(MouseEvent::ROLL_OUT, this, &TooltipBinder::onOut);
}

void TooltipBinder::onOut(MouseEvent& e)
{
    auto* initiator = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!initiator)
        return;
    initiator->removeEventListener(MouseEvent::ROLL_OUT, this, &TooltipBinder::onOut);
    initiator->addEventListener(MouseEvent::MOUSE_MOVE, this, &TooltipBinder::onMove);
    removeShown();
}

} // namespace

void Tooltip::init(platform::DisplayObjectContainer& container, const platform::Class* graphics, bool rawTxt,
                   const platform::Value& objectInSoundPackage)
{
    TooltipState& s = state();
    s.container = platform::Weak<platform::DisplayObjectContainer>(&container);
    s.graphics = graphics;
    s.rawTxt = rawTxt;
    s.soundPackage = utils::soundPackageOf(objectInSoundPackage);
}

Tooltip::Record Tooltip::createTooltip(std::string txt, const platform::Class* graphicsOverride, bool rawTxt, bool dub)
{
    return {std::move(txt), graphicsOverride, rawTxt, dub};
}

void Tooltip::bind(platform::DisplayObject& initiator, std::variant<std::string, Record> tooltip)
{
    TooltipState& s = state();
    if (!s.container.get() || !s.graphics)
        throw std::logic_error("Tooltip engine was not initialized properly.");
    if (!s.initiators)
        s.initiators.emplace();
    Record record = std::holds_alternative<Record>(tooltip) ? std::get<Record>(std::move(tooltip))
                                                            : createTooltip(std::get<std::string>(std::move(tooltip)));
    // Rebinding during a hover takes effect at the next move: the listener added below fires
    // again, and onMove replaces the shown box with one made from the new record.
    s.initiators->insert_or_assign(&initiator, Binding{platform::Ref<platform::DisplayObject>(initiator), record});
    initiator.addEventListener(MouseEvent::MOUSE_MOVE, &s.binder.get(), &TooltipBinder::onMove);
}

void Tooltip::unbind(platform::DisplayObject& initiator)
{
    TooltipState& s = state();
    // Erasing the record may drop the last reference to the object. The pin keeps it alive for the
    // comparison at the end, which reads the box's weak pointer and would otherwise miss the
    // match.
    platform::Ref<platform::DisplayObject> pin(initiator);
    initiator.removeEventListener(MouseEvent::MOUSE_MOVE, &s.binder.get(), &TooltipBinder::onMove);
    initiator.removeEventListener(MouseEvent::ROLL_OUT, &s.binder.get(), &TooltipBinder::onOut);
    if (s.initiators)
        s.initiators->erase(&initiator);
    if (s.instance && s.instance->initiator() == &initiator)
        removeShown();
}

void Tooltip::stopDub()
{
    TooltipState& s = state();
    if (platform::RefPtr<platform::SoundChannel> dub = std::exchange(s.dub, nullptr))
        dub->stop();
}

Tooltip* Tooltip::instance() { return state().instance.get(); }

// With dub true and a keyed text, the state must already hold a sound package, because it is read
// without a test; onMove makes sure of that.
Tooltip::Tooltip(const std::string& txt, platform::DisplayObject& initiator, const platform::Class* graphicsOverride,
                 bool rawTxt, bool dub)
    : GraphicsDesignExtension(graphicsOverride), _initiator(&initiator)
{
    // The box never takes the pointer from the object it describes.
    setMouseEnabled(false);
    setMouseChildren(false);
    platform::DisplayObject* bg = getInner("bgcenter", false, false);
    _txt = platform::make<TextExtend>(getInner("txt"));
    _txt->setAutoSize("left");
    _txt->setMultiline(true);
    _txt->setWordWrap(false);
    _txt->setEmbedFonts(LangController::embedFonts());
    bg->setX(0);
    bg->setY(0);
    _txt->setX(0);
    _txt->setY(0);

    std::string shown = txt;
    if (!rawTxt) {
        if (dub) {
            stopDub();
            // The parts are joined without a separator, so a package text of "voices." and a key
            // of "hint" look up "voices.hint_MP3".
            const platform::Class& c = platform::ClassRegistry::global().get(*state().soundPackage + txt + "_MP3");
            platform::Ref<platform::Object> made = c.construct();
            auto* sound = dynamic_cast<platform::Sound*>(&made.get());
            if (!sound)
                throw std::invalid_argument(c.textForm() + " is not a sound");
            state().dub = sound->play();
        }
        // Stays empty for a raw text, which is how refresh knows that there is nothing to
        // translate.
        _currentTxtKey = txt;
        LangController::bind(this, &Tooltip::refresh, false);
        shown = LangController::getString(txt);
    }
    _txt->setText(shown);
    Hover::fixMainCursor();
    LangController::bind(this, &Tooltip::refresh, true);

    // Measured only after the text is set, since the field sizes itself to its content. For a text
    // 83.6 wide, w is 88.6 and the field lands at 44 - 41 = 3 from the background's left edge.
    double w = _txt->width() + MARGINS;
    double h = _txt->height() + MARGINS;
    _txt->setX(bg->x() + half(w) - half(_txt->width()));
    _txt->setY(bg->y() + half(h) - half(_txt->height()));
    bg->setWidth(w);
    bg->setHeight(h);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Tooltip::onAdded);
}

Tooltip::~Tooltip() = default;

platform::DisplayObject* Tooltip::initiator() const { return _initiator.get(); }

void Tooltip::refresh()
{
    if (_currentTxtKey.empty())
        return;
    _txt->setText(LangController::getString(_currentTxtKey));
    Hover::fixMainCursor();
}

void Tooltip::onAdded(platform::Event&)
{
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Tooltip::onAdded);
    place();
    if (platform::Stage* s = stage()) {
        // Remembered so that destroy can reach the same stage without asking the box where it is
        // now.
        _listenedStage = platform::Weak<platform::Stage>(s);
        s->addEventListener(MouseEvent::MOUSE_MOVE, this, &Tooltip::onStageMove);
    }
}

void Tooltip::onStageMove(MouseEvent&)
{
    place();
    if (platform::Stage* s = stage())
        s->redrawNow();
}

// Prefers the upper right of the pointer. With the pointer at 100, 200 and a box of 80 by 20, the
// box goes to 110, 175.
void Tooltip::place()
{
    platform::Stage* s = stage();
    if (!s)
        return;
    platform::Point p = s->pointer();
    double w = width(), h = height();
    double x = p.x + GAP;
    double y = p.y - h - GAP / 2.0;
    // On a stage 150 wide that box would end at 190, so x becomes 110 - 90 = 20 and its right edge
    // meets the pointer.
    if (x + w > s->stageWidth())
        x -= w + GAP;
    // Flips once less than a box height is left above the box. With the pointer at y 40, y is 15,
    // and 15 - 20 is below zero, so y becomes 85, which is 45 under the pointer.
    if (y - h < 0)
        y += h + GAP * 5.0;
    setX(x);
    setY(y);
}

void Tooltip::destroy()
{
    LangController::unbind(this, &Tooltip::refresh);
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Tooltip::onAdded);
    if (platform::Stage* s = _listenedStage.get())
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &Tooltip::onStageMove);
    _listenedStage = {};
}

} // namespace com::quorvane::display
