#include "engine/display/Hover.h"

#include "engine/display/Engine.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace com::quorvane::display {

PLATFORM_DEFINE_CLASS(Hover, "com.quorvane.display::Hover", utils::GraphicsDesignExtension::staticClass())

namespace {

constexpr std::string_view MAIN_CURSOR = "main";

/// The owner of the service's listeners on bound objects.
class HoverBinder : public platform::Object {
public:
    void onOver(platform::MouseEvent& e);
    void onOut(platform::MouseEvent& e);
    void onAdded(platform::Event& e);
};

struct Binding {
    // Held so that a bound object outlives its record.
    platform::Ref<platform::DisplayObject> object;
    const platform::Class* hover;
    const platform::Class* force;
};

struct HoverState {
    bool started = false;
    std::map<const platform::DisplayObject*, Binding> objs;
    platform::Weak<platform::Stage> stage;
    platform::RefPtr<Hover> instance;
    bool suspended = false;
    std::optional<std::string> mainCursor;
    platform::Ref<HoverBinder> binder = platform::make<HoverBinder>();
};

HoverState& state() { return platform::Platform::current().state<HoverState>(); }

platform::Stage& cursorStage()
{
    platform::Stage* s = state().stage.get();
    return s ? *s : platform::Platform::current().stage();
}

void showOnTop(Hover& hover)
{
    if (platform::Stage* s = state().stage.get())
        s->addChild(hover);
}

void HoverBinder::onOver(platform::MouseEvent& e)
{
    auto* obj = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!obj)
        return;
    obj->removeEventListener(platform::MouseEvent::ROLL_OVER, this, &HoverBinder::onOver);
    HoverState& s = state();
    if (auto it = s.objs.find(obj); it != s.objs.end()) {
        const Binding& b = it->second;
        auto made = platform::make<Hover>(s.suspended ? b.force : b.hover, e);
        s.instance = made;
        if (!s.suspended || b.force) {
            cursorStage().setCursorVisible(false);
            showOnTop(*made);
        }
    }
    obj->addEventListener(platform::MouseEvent::ROLL_OUT, this, &HoverBinder::onOut);
}

void HoverBinder::onOut(platform::MouseEvent& e)
{
    auto* obj = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!obj)
        return;
    obj->removeEventListener(platform::MouseEvent::ROLL_OUT, this, &HoverBinder::onOut);
    cursorStage().setCursorVisible(true);
    HoverState& s = state();
    if (platform::RefPtr<Hover> shown = std::exchange(s.instance, nullptr)) {
        shown->destroy();
        if (platform::DisplayObjectContainer* parent = shown->parent(); parent && shown->stage())
            parent->removeChild(*shown);
    }
    obj->addEventListener(platform::MouseEvent::ROLL_OVER, this, &HoverBinder::onOver);
}

void HoverBinder::onAdded(platform::Event& e)
{
    auto* obj = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!obj)
        return;
    obj->removeEventListener(platform::Event::ADDED_TO_STAGE, this, &HoverBinder::onAdded);
    HoverState& s = state();
    if (!s.stage.get() && obj->stage())
        s.stage = platform::Weak<platform::Stage>(obj->stage());
}

platform::MouseEvent pointerEvent(std::string_view type, bool bubbles, platform::Point at)
{
    return platform::MouseEvent(std::string(type), bubbles, 0, 0, at.x, at.y);
}

} // namespace

void Hover::bind(platform::DisplayObject& obj, const platform::Class* hover, const platform::Class* force, bool refresh)
{
    HoverState& s = state();
    if (!s.started) {
        s.started = true;
        if (!s.stage.get() && obj.stage())
            s.stage = platform::Weak<platform::Stage>(obj.stage());
        s.suspended = false;
    }
    if (s.objs.contains(&obj)) {
        obj.dispatchEvent(pointerEvent(platform::MouseEvent::ROLL_OUT, false, {}));
        unbind(obj);
    }
    if (!s.stage.get())
        obj.addEventListener(platform::Event::ADDED_TO_STAGE, &s.binder.get(), &HoverBinder::onAdded);
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&obj))
        sprite->setMouseChildren(false);
    s.objs.insert_or_assign(&obj, Binding{platform::Ref<platform::DisplayObject>(obj), hover, force});
    obj.addEventListener(platform::MouseEvent::ROLL_OVER, &s.binder.get(), &HoverBinder::onOver);
    if (refresh)
        forceRefresh(obj);
}

void Hover::unbind(platform::DisplayObject& obj)
{
    HoverState& s = state();
    obj.removeEventListener(platform::MouseEvent::ROLL_OVER, &s.binder.get(), &HoverBinder::onOver);
    obj.removeEventListener(platform::Event::ADDED_TO_STAGE, &s.binder.get(), &HoverBinder::onAdded);
    s.objs.erase(&obj);
}

void Hover::forceRefresh(platform::DisplayObject& obj)
{
    platform::Stage* stage = state().stage.get();
    if (!stage)
        return;
    platform::Point at = stage->pointer();
    if (!obj.hitTestPoint(at.x, at.y, true))
        return;
    obj.dispatchEvent(pointerEvent(platform::MouseEvent::ROLL_OUT, false, at));
    obj.dispatchEvent(pointerEvent(platform::MouseEvent::ROLL_OVER, false, at));
    obj.dispatchEvent(pointerEvent(platform::MouseEvent::MOUSE_MOVE, true, at));
}

void Hover::suspend(bool showMouse)
{
    state().suspended = true;
    if (showMouse)
        cursorStage().setCursorVisible(true);
}

void Hover::unsuspend()
{
    HoverState& s = state();
    s.suspended = false;
    if (platform::RefPtr<Hover> shown = s.instance) {
        cursorStage().setCursorVisible(false);
        showOnTop(*shown);
    }
}

void Hover::setMainCursor(const platform::Class* graphics, std::optional<platform::Point> hotspot)
{
    platform::Platform& p = platform::Platform::current();
    if (p.device().isPhone()) {
        platform::trace("Warning: Native mouse cursor is not supported by this device");
        return;
    }
    if (!graphics)
        throw std::invalid_argument("setMainCursor needs a graphics class");
    platform::Ref<platform::Object> made = graphics->construct();
    auto* sprite = dynamic_cast<platform::DisplayObject*>(&made.get());
    if (!sprite)
        throw std::invalid_argument(graphics->textForm() + " is not a display object");
    if (sprite->width() > MAX_CURSOR_SIZE || sprite->height() > MAX_CURSOR_SIZE)
        throw std::logic_error("Cursor's size cannot exeed 32");
    auto image = platform::make<platform::BitmapData>(std::max(1, int(std::ceil(sprite->width()))),
                                                      std::max(1, int(std::ceil(sprite->height()))), true, 0);
    p.drawToBitmap(*image, *sprite);
    platform::Stage& stage = p.stage();
    stage.registerCursor(std::string(MAIN_CURSOR), {image, hotspot.value_or(platform::Point{})});
    state().mainCursor = std::string(MAIN_CURSOR);
    stage.setCursorName(MAIN_CURSOR);
    Engine::setMainCursorFixer(&Hover::fixMainCursor);
}

void Hover::fixMainCursor()
{
    if (const auto& name = state().mainCursor)
        platform::Platform::current().stage().setCursorName(*name);
}

void Hover::returnToNative() { platform::Platform::current().stage().setCursorName(platform::Stage::AUTO_CURSOR); }

Hover* Hover::instance() { return state().instance.get(); }

bool Hover::suspended() { return state().suspended; }

Hover::Hover(const platform::Class* graphics, const platform::MouseEvent& mouse) : GraphicsDesignExtension(graphics)
{
    setMouseEnabled(false);
    setMouseChildren(false);
    setX(mouse.stageX());
    setY(mouse.stageY());
    if (platform::Stage* s = state().stage.get())
        s->addEventListener(platform::MouseEvent::MOUSE_MOVE, this, &Hover::onMove);
}

void Hover::destroy()
{
    if (platform::Stage* s = state().stage.get())
        s->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this, &Hover::onMove);
}

void Hover::onMove(platform::MouseEvent& e)
{
    setX(e.stageX());
    setY(e.stageY());
    if (platform::Stage* s = stage())
        s->redrawNow();
}

} // namespace com::quorvane::display
