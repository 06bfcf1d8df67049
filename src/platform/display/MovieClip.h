#pragma once
// A sprite with a timeline. A clip plays from its first frame and loops by itself; every playing
// clip alive moves one frame per frame tick, on the stage or not, whatever its parent does.

#include "platform/display/Sprite.h"
#include "platform/display/Timeline.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FrameLabel {
    std::string name;
    int frame = 1;
    bool operator==(const FrameLabel&) const = default;
};

class MovieClip : public Sprite {
    PLATFORM_CLASS()
public:
    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);
    ~MovieClip() override;

    /// Replaces the frames and shows the first one.
    void setTimeline(std::shared_ptr<const Timeline> timeline);

    /// From 1.
    [[nodiscard]] int currentFrame() const noexcept { return _frame; }
    [[nodiscard]] int totalFrames() const noexcept;
    /// The label of the current frame or, failing that, of the nearest labelled frame before it.
    [[nodiscard]] std::string currentLabel() const;
    /// The label of the current frame only.
    [[nodiscard]] std::string currentFrameLabel() const;
    [[nodiscard]] std::vector<FrameLabel> labels() const;
    [[nodiscard]] bool isPlaying() const noexcept { return _playing; }

    void play();
    void stop();
    /// Frame numbers outside the clip are clamped to it; an unknown label throws std::invalid_argument.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    /// One frame on (or back), stopping there; no wrapping.
    void nextFrame();
    void prevFrame();

    /// The frame tick's step: one frame on, back to the first after the last.
    void advanceFrame();

    /// Every clip alive, oldest first, for the frame tick.
    [[nodiscard]] static std::vector<Ref<MovieClip>> liveClips();
    /// Whether any clip alive is playing through more than one frame.
    [[nodiscard]] static bool anyAnimating();

private:
    [[nodiscard]] int frameOfLabel(std::string_view label) const;
    void showFrame(int frame);
    void registerClip();

    std::shared_ptr<const Timeline> _timeline;
    int _frame = 1;
    bool _playing = true;
    /// The children the timeline made, by id.
    std::map<int, Weak<DisplayObject>> _placed;
};

} // namespace platform
