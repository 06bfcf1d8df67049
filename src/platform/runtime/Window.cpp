/*
 * Wraps one SDL window: it lends its pixels for drawing, turns SDL events into WindowEvents calls,
 * and sets the cursor and text input. A frame is a beginFrame, which locks the surface, followed
 * by a present, which unlocks and shows it. Between frames waitAndDispatch sleeps until an event
 * or a timeout, and wake ends that sleep early. Cursor state is remembered so that repeated
 * showCursor calls cost nothing when nothing changed.
 */
#include "platform/runtime/Window.h"

#include "platform/device/Device.h"
#include "platform/display/CustomCursor.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

namespace platform {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    SDL_Cursor* custom = nullptr;
    // Compared by address only, never read through. With the version and hot spot below it tells
    // whether `custom` still matches the picture asked for.
    const BitmapData* customImage = nullptr;
    uint64_t customVersion = 0;
    Point customHotSpot;
    // The cursor last given to SDL; null makes the next showCursor set one again.
    SDL_Cursor* shown = nullptr;
    bool visible = true;
    bool pointerDown = false;
};

namespace {

uint32_t wakeEventType()
{
    // Registered once, on the first call; later calls give the same number.
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

/// SDL key symbols to the key codes that the scripts compare with.
uint32_t keyCodeOf(SDL_Keycode sym)
{
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)
        return Device::BACK_KEY;
    // SDL's letter symbols are lower case, the codes upper case: 'q' is 113 to SDL and becomes 81.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return uint32_t(sym - SDLK_a + 65);
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return uint32_t(sym - SDLK_0 + 48);
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_SPACE:
        return 32;
    case SDLK_DELETE:
        return 46;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 17;
    default:
        // Symbols without a character carry a flag in bit 30, which the mask drops: F1,
        // 0x4000003A, becomes 0x3A.
        return uint32_t(sym) & 0xFFFF;
    }
}

// Shift plays no part here: the A key gives 97 either way. Escape and symbols outside ASCII give
// 0.
uint32_t charCodeOf(SDL_Keycode sym) { return sym > 0 && sym < 128 && sym != SDLK_ESCAPE ? uint32_t(sym) : 0; }

} // namespace

Window::Window(const std::string& title, int width, int height) : _impl(std::make_unique<Impl>())
{
    // Without a display SDL would fall back to drivers that show nothing; say so instead.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        throw std::runtime_error("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no display: ") + SDL_GetError());
    _impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_impl->window) {
        // Copied before the shutdown, which may replace SDL's error text. The shutdown is done by
        // hand because the destructor does not run when a constructor throws.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + why);
    }
    // The window may not have got the size asked for, so the real one is read back.
    SDL_GetWindowSize(_impl->window, &_width, &_height);
    _impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    _impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    // SDL may start with text input on; callers count on it being off until setTextInput(true).
    SDL_StopTextInput();
    wakeEventType();
}

Window::~Window()
{
    if (_impl->custom)
        SDL_FreeCursor(_impl->custom);
    if (_impl->hand)
        SDL_FreeCursor(_impl->hand);
    if (_impl->arrow)
        SDL_FreeCursor(_impl->arrow);
    SDL_DestroyWindow(_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window::Frame Window::beginFrame()
{
    // Fetched anew for each frame, because a resize invalidates the earlier surface.
    _impl->surface = SDL_GetWindowSurface(_impl->window);
    if (!_impl->surface)
        throw std::runtime_error(std::string("the window has no surface: ") + SDL_GetError());
    if (_impl->surface->format->BytesPerPixel != 4)
        throw std::runtime_error("the window's pixels are not 32-bit");
    SDL_LockSurface(_impl->surface);
    return {static_cast<uint32_t*>(_impl->surface->pixels), _impl->surface->w, _impl->surface->h,
            _impl->surface->pitch};
}

void Window::present()
{
    SDL_UnlockSurface(_impl->surface);
    SDL_UpdateWindowSurface(_impl->window);
}

bool Window::waitAndDispatch(double timeoutMs, WindowEvents& sink)
{
    SDL_Event e;
    // A negative timeout waits without limit. Otherwise fractions round up: 0.2 ms becomes 1,
    // where plain truncation would give 0 and keep the caller's loop spinning until the timer is
    // due.
    int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, int(timeoutMs + 0.999));
    if (!got)
        return false;
    dispatch(&e, sink);
    // Empties the queue before returning, so a burst of pointer moves is handled before the caller
    // goes on.
    while (SDL_PollEvent(&e))
        dispatch(&e, sink);
    return true;
}

void Window::wake()
{
    // Matches no case in dispatch; its only effect is to end the wait, after which the caller
    // looks at its due work again.
    SDL_Event e{};
    e.type = wakeEventType();
    SDL_PushEvent(&e);
}

void Window::dispatch(const void* raw, WindowEvents& sink)
{
    const auto& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            _impl->pointerDown = true;
            sink.pointerDown(e.button.x, e.button.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // A release is passed on only after a press seen by this window, so the sink gets them in
        // pairs.
        if (e.button.button == SDL_BUTTON_LEFT && _impl->pointerDown) {
            _impl->pointerDown = false;
            sink.pointerUp(e.button.x, e.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        sink.pointerMove(e.motion.x, e.motion.y);
        break;
    case SDL_KEYDOWN:
        // A held key gives one keyDown; the repeats still reach text fields through SDL_TEXTINPUT.
        if (!e.key.repeat)
            sink.keyDown(keyCodeOf(e.key.keysym.sym), charCodeOf(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        sink.keyUp(keyCodeOf(e.key.keysym.sym), 0);
        break;
    case SDL_TEXTINPUT:
        sink.textInput(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _width = e.window.data1;
            _height = e.window.data2;
            sink.resized(_width, _height);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            // Focus and minimising both end up here, so the sink may hear the same value twice in
            // a row.
            sink.activeChanged(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            sink.activeChanged(false);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            sink.exposed();
            break;
        default:
            break;
        }
        break;
    case SDL_QUIT:
        sink.closeRequested();
        break;
    default:
        break;
    }
}

namespace {

/// The picture is premultiplied ARGB; SDL wants it straight.
SDL_Cursor* makeColorCursor(const CustomCursor& c)
{
    const BitmapData& image = *c.image;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    for (int y = 0; y < image.height(); ++y) {
        // The pitch counts bytes and may exceed width * 4, so rows are stepped in bytes; the
        // source rows are packed without gaps.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < image.width(); ++x)
            row[x] = unmultiply(image.data()[y * image.width() + x]);
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, int(c.hotSpot.x), int(c.hotSpot.y));
    SDL_FreeSurface(surface);
    return cursor;
}

} // namespace

void Window::showCursor(bool hand, const CustomCursor* custom, bool visible)
{
    SDL_Cursor* wanted = hand ? _impl->hand : _impl->arrow;
    if (custom && custom->image->width() > 0 && custom->image->height() > 0) {
        // Rebuilt only when the picture, its version or the hot spot differs, or when the last
        // attempt gave no cursor.
        if (&custom->image.get() != _impl->customImage || custom->image->version() != _impl->customVersion ||
            custom->hotSpot != _impl->customHotSpot || !_impl->custom) {
            if (_impl->custom)
                SDL_FreeCursor(_impl->custom);
            _impl->custom = makeColorCursor(*custom);
            _impl->customImage = &custom->image.get();
            _impl->customVersion = custom->image->version();
            _impl->customHotSpot = custom->hotSpot;
            // The new cursor may get the address of the freed one; without this reset the
            // comparison below could take them for the same and skip SDL_SetCursor.
            _impl->shown = nullptr;
        }
        // If the cursor could not be made, the hand or arrow chosen above stays.
        if (_impl->custom)
            wanted = _impl->custom;
    }
    if (wanted != _impl->shown) {
        _impl->shown = wanted;
        SDL_SetCursor(wanted);
    }
    if (visible != _impl->visible) {
        _impl->visible = visible;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void Window::setTextInput(bool on)
{
    // While this is off SDL sends no SDL_TEXTINPUT, and keys arrive only as keyDown and keyUp.
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace platform
