#pragma once
// A screen that plays its drawn animation once from the first frame to the last with the
// player's input locked, runs callbacks on chosen frames and then asks for the screen after it.
// The view makes a new one at every load and skips a show-once scene it has already shown.

#include "engine/display/Screen.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace com::quorvane::display {

namespace events {
class ScreenEvent;
class CutSceneEvent;
} // namespace events

class CutScene : public Screen {
    PLATFORM_CLASS()
public:
    using FrameFunction = std::function<void()>;
    /// Names a callback given to `funcOnFrame`, for `funcOnFrameRemove`.
    using FrameFunctionId = unsigned;

    CutScene(const platform::Class* graphicsClass, const platform::Class* nextScreen, bool showOnce = false);
    static platform::Ref<CutScene> create(const platform::Class* graphicsClass, const platform::Class* nextScreen,
                                          bool showOnce = false);

    [[nodiscard]] bool showOnce() const noexcept { return _showOnce; }
    [[nodiscard]] const platform::Class* graphicsClass() const noexcept { return _graphicsClass; }
    [[nodiscard]] const platform::Class* nextScreen() const noexcept { return _nextScreen; }
    [[nodiscard]] bool isPlaying() const noexcept { return _playing; }

    void destroy(bool dontDispatch = false) override;
    [[nodiscard]] platform::Record getSavedState() const override;

protected:
    void pauseCutscene();
    /// 0 resumes from where the animation stands.
    void playCutscene(int frame = 0);
    void checkFrame(platform::Event& e);
    /// Null is "anim".
    void finished(platform::MovieClip* anim = nullptr);
    void switchToOther(const platform::Class* screen);
    void removeInnerGraphics(std::string_view name);
    void alterInnerGraphics(std::string_view name, int frame);
    void alterInnerGraphics(std::string_view name, std::string_view label);
    [[nodiscard]] platform::DisplayObject* getAnimInner(std::string_view name) const;
    /// Runs once, when the animation next shows that frame.
    FrameFunctionId funcOnFrame(unsigned frame, FrameFunction func);
    void funcOnFrameRemove(unsigned frame, FrameFunctionId func);

    platform::RefPtr<platform::MovieClip> _anim;
    bool _playing = false;

private:
    using FrameList = std::vector<std::pair<FrameFunctionId, FrameFunction>>;

    void onLoaded(events::ScreenEvent& e);
    void onUnloaded(events::ScreenEvent& e);
    void onCutsceneFrame(events::CutSceneEvent& e);
    void stopWatching(platform::MovieClip* anim);

    const platform::Class* _graphicsClass;
    const platform::Class* _nextScreen;
    bool _showOnce;
    std::optional<std::map<unsigned, FrameList>> _frameFunctions;
    FrameFunctionId _lastFunctionId = 0;
};

} // namespace com::quorvane::display
