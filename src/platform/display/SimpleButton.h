#pragma once
// A button of four pictures: up, over (pointer above it), down (pressed on it) and the hit area.
// The state pictures are not children: the button shows one of them as its own content.

#include "platform/display/InteractiveObject.h"

namespace platform {

class SimpleButton : public InteractiveObject {
    PLATFORM_CLASS()
public:
    enum class State : uint8_t { Up, Over, Down };

    SimpleButton();
    SimpleButton(RefPtr<DisplayObject> up, RefPtr<DisplayObject> over, RefPtr<DisplayObject> down,
                 RefPtr<DisplayObject> hit);
    ~SimpleButton() override;

    [[nodiscard]] DisplayObject* upState() const noexcept { return _up.get(); }
    [[nodiscard]] DisplayObject* overState() const noexcept { return _over.get(); }
    [[nodiscard]] DisplayObject* downState() const noexcept { return _down.get(); }
    [[nodiscard]] DisplayObject* hitTestState() const noexcept { return _hit.get(); }
    void setUpState(RefPtr<DisplayObject> s);
    void setOverState(RefPtr<DisplayObject> s);
    void setDownState(RefPtr<DisplayObject> s);
    void setHitTestState(RefPtr<DisplayObject> s);

    /// A disabled button stays in its up state and takes no pointer events.
    [[nodiscard]] bool enabled() const noexcept { return _enabled; }
    void setEnabled(bool on);
    [[nodiscard]] bool useHandCursor() const noexcept { return _useHandCursor; }
    void setUseHandCursor(bool on) noexcept { _useHandCursor = on; }

    [[nodiscard]] State state() const noexcept { return _state; }
    /// The picture shown now (the up picture stands in for a missing one).
    [[nodiscard]] DisplayObject* currentStateObject() const noexcept;

    [[nodiscard]] Rectangle contentBounds() const override;
    /// Tests the hit picture (the up picture when there is none).
    [[nodiscard]] bool hitsContent(Point local, bool exact) const override;

protected:
    /// The state pictures share the button's stage, so that their changes show.
    void stageChanged(Stage* stage) override;
    [[nodiscard]] Rectangle subtreeBounds(const Matrix& toTarget) const override;
    [[nodiscard]] bool hitsSubtree(Point local, bool exact, bool visibleOnly) const override;

private:
    friend class Stage;
    void setState(State s);
    void replace(RefPtr<DisplayObject>& slot, RefPtr<DisplayObject> picture);

    RefPtr<DisplayObject> _up, _over, _down, _hit;
    bool _enabled = true;
    bool _useHandCursor = true;
    State _state = State::Up;
};

} // namespace platform
