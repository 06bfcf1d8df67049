#pragma once
// The real window: SDL without a GPU, drawing straight into the window's surface.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct CustomCursor;

/// What the window reports, in window pixels.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void pointerDown(double x, double y) = 0;
    virtual void pointerMove(double x, double y) = 0;
    virtual void pointerUp(double x, double y) = 0;
    /// A key in the scripts' key codes; auto-repeat never reaches here.
    virtual void keyDown(uint32_t keyCode, uint32_t charCode) = 0;
    virtual void keyUp(uint32_t keyCode, uint32_t charCode) = 0;
    virtual void textInput(const std::string& utf8) = 0;
    virtual void resized(int width, int height) = 0;
    /// The window's picture was lost (uncovered, restored): draw it again.
    virtual void exposed() = 0;
    virtual void activeChanged(bool active) = 0;
    virtual void closeRequested() = 0;
};

class Window {
public:
    /// Opens the window; throws std::runtime_error with one clear line when there is no display.
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }

    /// The frame to draw into: 32-bit pixels, native byte order, alpha ignored. Valid until `present`.
    struct Frame {
        uint32_t* pixels;
        int width;
        int height;
        int stride;
    };
    Frame beginFrame();
    void present();

    /// Waits for input at most `timeoutMs` (negative: until some arrives) and reports it.
    /// Returns false when the wait ended without input.
    bool waitAndDispatch(double timeoutMs, WindowEvents& sink);
    /// Wakes a wait from another thread.
    static void wake();

    /// The platform's arrow or hand, or `custom` when given; `visible` false hides the cursor.
    void showCursor(bool hand, const CustomCursor* custom = nullptr, bool visible = true);
    void setTextInput(bool on);

private:
    void dispatch(const void* event, WindowEvents& sink);
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _width;
    int _height;
};

} // namespace platform
