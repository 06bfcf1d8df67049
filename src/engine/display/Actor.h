#pragma once
// An editor graphic whose frames are its states. Showing a frame is instant; with a completion
// callback the frame's inner clip "anim" is run and watched to its end, by default with the
// engine's input locked meanwhile.

#include "engine/display/AnimObject.h"
#include "engine/display/FuncObject.h"
#include "engine/display/LockSettings.h"
#include "engine/display/RegisteredAnimation.h"
#include "engine/display/SoundObject.h"
#include "engine/display/WalkObject.h"
#include "engine/utils/Callback.h"
#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/core/Event.h"

#include <memory>
#include <optional>
#include <string_view>

namespace com::quorvane::display {

class Actor : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    using Function = utils::Callback::Function;

    /// Completion callbacks that stand for `pauseAnim`, `idle` and `removeSelf`.
    static platform::Ref<utils::FunctionReference> PAUSE();
    static platform::Ref<utils::FunctionReference> IDLE();
    static platform::Ref<utils::FunctionReference> REMOVE();

    explicit Actor(const platform::Class* graphicsClass, platform::Value initialAnim = 1);
    /// For construction by class.
    explicit Actor(const platform::Value& graphicsClass);

    Actor& setIdle(platform::Value initialAnim);
    [[nodiscard]] const platform::Value& idleAnim() const noexcept { return _idleAnim; }
    /// The argument lets it serve as a completion callback.
    void idle(Actor* actor = nullptr);
    /// `anim` is a frame from 1, a label, or empty (0, missing, "") to change nothing.
    Actor& playAnim(const platform::Value& anim, const utils::Callback& func = {},
                    std::optional<LockSettings> deEngine = std::nullopt, bool enabled = true,
                    std::shared_ptr<const platform::Event> postAnimEvent = nullptr);
    void pauseAnim(Actor* actor = nullptr);
    virtual void removeSelf(Actor* actor = nullptr);
    void enable();
    void disable();
    Actor& show();
    Actor& hide();
    Actor& toggle();
    virtual void destroy();

    /// Turns the callback into a stored reference; a method name is looked up on the parent.
    RegisteredAnimation registerAnimReference(const platform::Value& anim, const utils::Callback& func = {},
                                              std::optional<LockSettings> deEngine = std::nullopt, bool enabled = true,
                                              std::shared_ptr<const platform::Event> postAnimEvent = nullptr);

    [[nodiscard]] const platform::Class* actorClass() const noexcept { return _actorClass; }
    void setActorClass(const platform::Class* c) noexcept { _actorClass = c; }
    /// The inner clip last found, or null.
    [[nodiscard]] platform::MovieClip* inner() const noexcept { return _anim.get(); }
    [[nodiscard]] bool watching() const noexcept { return _watching; }
    [[nodiscard]] const LockSettings& lockSettings() const noexcept { return _deEngine; }

    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

    static AnimObject createAnimObject(const platform::Class* actorClass, platform::Value anim = 1,
                                       utils::Callback func = {}, const platform::Class* sound = nullptr,
                                       std::optional<LockSettings> deEngine = std::nullopt);
    static WalkObject createWalkObject(platform::Point loc, const platform::Class* actorClass = nullptr);
    static SoundObject createSoundObject(const platform::Class* sound);
    static FuncObject createFuncObject(Function func);
    /// With `rawFunc` it is registered under "Actor.invoke", parent and name; without, the
    /// public method of that name of `parent` is.
    static FuncObject createFuncObjectNew(const platform::Value& parent, std::string_view func, Function rawFunc = {});
    static Function invokeExternalFuncRaw(Function func, platform::Array params = {});
    static FuncObject invokeExternalFunc(Function func, platform::Array params = {});
    static FuncObject registerExternalFunc(const platform::Value& parent, std::string_view func,
                                           platform::Array args = {});
    static FuncObject invokeExternalFuncNew(const platform::Value& parent, std::string_view func,
                                            platform::Array args = {});

private:
    static void ensureSentinels();
    [[nodiscard]] platform::Value parentValue() const;
    void watch(platform::MovieClip& clip);
    void unwatch();
    void onInnerFrame(platform::Event& e);

    platform::Weak<platform::MovieClip> _anim;
    const platform::Class* _actorClass;
    platform::RefPtr<utils::FunctionReference> _func;
    std::shared_ptr<const platform::Event> _postAnimEvent;
    LockSettings _deEngine;
    platform::Value _idleAnim;
    bool _watching = false;
};

} // namespace com::quorvane::display
