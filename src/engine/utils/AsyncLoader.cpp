#include "engine/utils/AsyncLoader.h"

#include "engine/display/Engine.h"
#include "engine/display/GpuLayer.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>

namespace com::quorvane::utils {

PLATFORM_DEFINE_CLASS(AsyncLoader, "com.quorvane.utils::AsyncLoader", GraphicsDesignExtension::staticClass())

namespace {

struct AsyncLoaderState {
    platform::Ref<platform::Object> owner = platform::make<platform::Object>(); // of the deferred calls
    platform::RefPtr<AsyncLoader> animation;
    platform::Weak<platform::Stage> stage;
};

AsyncLoaderState& state() { return platform::Platform::current().state<AsyncLoaderState>(); }

AsyncLoader& requireAnimation()
{
    AsyncLoaderState& s = state();
    if (!s.animation || !s.stage.alive())
        throw std::logic_error("AsyncLoader was not initialized, please do so using 'AsyncLoader.init()'");
    return *s.animation;
}

} // namespace

AsyncLoader::AsyncLoader(const platform::Class* graphicsClass) : GraphicsDesignExtension(graphicsClass) {}

AsyncLoader::AsyncLoader(const platform::Value& graphicsClass) : GraphicsDesignExtension(graphicsClass) {}

void AsyncLoader::init(const platform::Class& graphicsClass, platform::Stage& stage)
{
    AsyncLoaderState& s = state();
    s.stage = &stage;
    auto animation = platform::make<AsyncLoader>(&graphicsClass);
    // The stage may be drawn larger than its own units; the animation keeps its size in pixels.
    double scale = platform::Platform::current().device().windowWidth() / double(stage.stageWidth());
    animation->setScaleX(scale);
    animation->setScaleY(scale);
    animation->centre();
    s.animation = animation;
}

void AsyncLoader::centre()
{
    platform::Point screen = display::Engine::getScreenSize(*state().stage.get());
    platform::Rectangle own = getBounds(this);
    setX(screen.x / 2 - own.width / 2);
    setY(screen.y / 2 - own.height / 2);
}

void AsyncLoader::show(std::optional<platform::Point> offset)
{
    platform::Loop::current().schedule(0, state().owner.operator->(), [offset] {
        AsyncLoader& animation = requireAnimation();
        if (animation.parent())
            return;
        // The screen may have turned or changed size since the animation was made or last hidden.
        animation.centre();
        if (offset) {
            animation.setX(animation.x() + offset->x);
            animation.setY(animation.y() + offset->y);
        }
        state().stage->addChild(animation);
        display::GpuLayer::toFront(animation);
    });
}

void AsyncLoader::hide()
{
    platform::Loop::current().schedule(0, state().owner.operator->(), [] {
        AsyncLoader& animation = requireAnimation();
        if (!animation.parent())
            return;
        platform::Ref<AsyncLoader> held(animation);
        animation.centre();
        if (animation.parent()->name() == "nativeOverlayContainer")
            display::GpuLayer::cleanFront(animation);
        if (platform::DisplayObjectContainer* parent = animation.parent())
            parent->removeChild(animation);
    });
}

} // namespace com::quorvane::utils
