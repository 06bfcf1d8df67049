#pragma once
// The root of the display tree and its door to the machine: the runtime hands it the window's
// size, the pointer, the keys and typed text, calls `tick` once a frame and draws it when
// `needsRedraw` says so.

#include "platform/display/CustomCursor.h"
#include "platform/display/DisplayObjectContainer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Bitmap;
class InteractiveObject;
class Sprite;

enum class Cursor : uint8_t { Arrow, Hand };

class Stage : public DisplayObjectContainer {
    PLATFORM_CLASS()
public:
    explicit Stage(int width = 1280, int height = 960);
    ~Stage() override;

    [[nodiscard]] int stageWidth() const noexcept { return _width; }
    [[nodiscard]] int stageHeight() const noexcept { return _height; }
    /// The runtime's resize: the new size, then "resize".
    void setSize(int width, int height);

    /// The object that key events and typed text go to; null (the stage) when it has left the stage.
    [[nodiscard]] InteractiveObject* focus() const noexcept;
    void setFocus(InteractiveObject* object);

    /// Pointer input in stage coordinates.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    /// Auto-repeated presses are dropped.
    void keyDown(uint32_t keyCode, uint32_t charCode, bool repeat = false);
    void keyUp(uint32_t keyCode, uint32_t charCode);
    /// Typed text, for the focused input field.
    void textInput(std::string_view utf8);

    [[nodiscard]] Point pointer() const noexcept { return _pointer; }
    /// The object that a pointer event at a stage point would go to (the stage when nothing else).
    [[nodiscard]] InteractiveObject& targetAt(double x, double y);
    /// The cursor that the pointer's place asks for.
    [[nodiscard]] Cursor cursor() const;

    /// The name of the platform's own cursor, which the window shapes as arrow or hand.
    static constexpr std::string_view AUTO_CURSOR = "auto";
    /// Registers (or replaces) a cursor picture under a name other than "auto".
    void registerCursor(const std::string& name, CustomCursor cursor);
    /// Shows the cursor of that name; throws std::invalid_argument for a name never registered.
    void setCursorName(std::string_view name);
    [[nodiscard]] const std::string& cursorName() const noexcept { return _cursorName; }
    /// The registered cursor being shown, or null while the platform's own is.
    [[nodiscard]] const CustomCursor* customCursor() const;
    /// Hiding leaves the chosen cursor as it is, for when it is shown again.
    void setCursorVisible(bool visible) noexcept { _cursorVisible = visible; }
    [[nodiscard]] bool cursorVisible() const noexcept { return _cursorVisible; }

    /// The frame tick: every playing timeline one frame on, then "enterFrame" to every listener.
    void tick();
    /// Whether frames are needed: a playing clip, a frame listener or a picture to draw.
    [[nodiscard]] bool wantsFrames() const;

    /// Whether anything that shows has changed since the renderer last cleared it.
    [[nodiscard]] bool needsRedraw() const;
    void clearRedraw();
    void invalidatePicture() noexcept { _dirty = true; }
    /// Asks for the picture to be drawn right after the input event that is running, not at the next frame.
    void redrawNow() noexcept { _dirty = _redrawNow = true; }
    /// Whether a draw was asked for at once; asking clears it.
    [[nodiscard]] bool takeRedrawNow() noexcept { return std::exchange(_redrawNow, false); }

private:
    friend class Bitmap;
    friend class Sprite;

    void dispatchPointer(std::string_view type, InteractiveObject& target, bool buttonDown);
    void updateHover(InteractiveObject& target);
    void updateButtons();
    void moveDragged();
    void bitmapShown(Bitmap& bitmap, bool on);
    void setDragged(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds);

    struct ShownBitmap {
        Weak<Bitmap> bitmap;
        uint64_t version = 0;
    };

    int _width;
    int _height;
    bool _dirty = true;
    bool _redrawNow = false;
    Point _pointer;
    bool _pressed = false;
    Weak<InteractiveObject> _focus;
    Weak<InteractiveObject> _pressTarget;
    Weak<InteractiveObject> _hover;
    Weak<InteractiveObject> _stateButton;
    Weak<Sprite> _dragged;
    Point _dragOffset;
    std::optional<Rectangle> _dragBounds;
    std::vector<ShownBitmap> _bitmaps;
    std::map<std::string, CustomCursor, std::less<>> _cursors;
    std::string _cursorName{AUTO_CURSOR};
    bool _cursorVisible = true;
};

} // namespace platform
