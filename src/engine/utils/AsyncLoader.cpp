#include "engine/utils/AsyncLoader.h"

#include "engine/display/Engine.h"
#include "engine/display/GpuLayer.h"
#include "platform/device/Device.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>
#include <vector>

namespace com::quorvane::utils {

PLATFORM_DEFINE_CLASS(AsyncLoader, "com.quorvane.utils::AsyncLoader", GraphicsDesignExtension::staticClass())

namespace {

struct AsyncLoaderState {
    platform::Ref<platform::Object> owner = platform::make<platform::Object>(); // of the deferred calls
    platform::RefPtr<AsyncLoader> animation;
    platform::Weak<platform::Stage> stage;
    /// The clips of the animation that play; they rest while it is hidden, or the game would
    /// go on ticking frames for a picture that nobody sees.
    std::vector<platform::Weak<platform::MovieClip>> moving;
};

AsyncLoaderState& state() { return platform::Platform::current().state<AsyncLoaderState>(); }

void collectPlaying(platform::DisplayObject& o, std::vector<platform::Weak<platform::MovieClip>>& into)
{
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&o); clip && clip->isPlaying() && clip->totalFrames() > 1)
        into.emplace_back(clip);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&o))
        for (std::size_t i = 0; i < container->numChildren(); ++i)
            collectPlaying(container->getChildAt(i), into);
}

void setMoving(bool on)
{
    for (const auto& weak : state().moving)
        if (platform::MovieClip* clip = weak.get()) {
            if (on)
                clip->play();
            else
                clip->stop();
        }
}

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
    // The device gives its resolution in the screen's natural orientation: a phone's is held on its side.
    const platform::Device& device = platform::Platform::current().device();
    const platform::Point screen = device.screenResolution();
    double scale = (device.isPhone() ? screen.y : screen.x) / double(stage.stageWidth());
    animation->setScaleX(scale);
    animation->setScaleY(scale);
    animation->centre();
    s.animation = animation;
    s.moving.clear();
    collectPlaying(*animation, s.moving);
    setMoving(false);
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
        setMoving(true);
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
        setMoving(false);
    });
}

} // namespace com::quorvane::utils
