#include "platform/runtime/Platform.h"

#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/display/GraphicLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextLayoutEngine.h"
#include "platform/gpu/GpuStage.h"
#include "platform/render/CairoCanvas.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Window.h"

#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {
Platform* s_current = nullptr;

std::unique_ptr<Clock> makeClock(Platform::Screen screen)
{
    if (screen == Platform::Screen::Window)
        return std::make_unique<RealClock>();
    return std::make_unique<VirtualClock>();
}

/// Where there is no sound card, mix into memory rather than let the audio libraries complain;
/// unless OpenAL's drivers are named (its "null" one mixes in real time and discards the sound).
AudioEngine::Output soundOutput(Platform::Screen screen)
{
    if (screen == Platform::Screen::Headless ||
        (!std::filesystem::exists("/dev/snd") && !std::getenv("ALSOFT_DRIVERS")))
        return AudioEngine::Output::Loopback;
    if (!std::getenv("ALSOFT_LOGLEVEL"))
        setenv("ALSOFT_LOGLEVEL", "0", 0);
    return AudioEngine::Output::Default;
}

std::filesystem::path checkedAssets(const std::string& dir)
{
    std::filesystem::path root(dir);
    if (!std::filesystem::is_regular_file(root / "graphics" / "index.json"))
        throw std::runtime_error("no baked assets in '" + dir +
                                 "': graphics/index.json is missing (build them with ./run build)");
    return root;
}
} // namespace

struct Platform::Impl final : WindowEvents {
    Impl(const Options& o, Screen s)
        : options(o), screen(s), clock(makeClock(s)), loop(*clock), random(o.seed.value_or(1)),
          assetsRoot(checkedAssets(o.assetsDir)), device(o.device, o.dataDir), stage(make<Stage>(o.width, o.height)),
          system(make<Stage>(o.width, o.height)), audio(loop, soundOutput(s)),
          gpu(make<GpuStage>(loop, o.width, o.height)), assets(make<AssetManager>(loop, assetsRoot)),
          graphics(assetsRoot), text(std::make_shared<TextEngine>(assetsRoot / "fonts")), renderer(text)
    {
        TextLayoutEngine::install(text);
        device.setWindowSize(o.width, o.height);
        graphics.setWindowSize(o.width, o.height);
        renderer.setUnderLayer(
            [this](Canvas& canvas, double scale) { gpu->draw(canvas, scale); },
            [this](const Canvas& canvas, double scale) { return gpu->coversOpaquely(canvas, scale); });
        loop.setFrameHandler([this] { frame(); },
                             [this] {
                                 return stage->wantsFrames() || system->wantsFrames() || gpu->wantsFrames() ||
                                        (window && gpu->needsRedraw());
                             });
        if (s == Screen::Window) {
            window.emplace("Runequay", o.width, o.height);
            loop.setWakeup([] { Window::wake(); });
            resized(window->width(), window->height());
        }
    }

    ~Impl() override
    {
        loop.setWakeup({});
        loop.setFrameHandler({}, {});
        TextLayoutEngine::install(nullptr);
    }

    /// One frame: timelines and particles move on, then the picture is drawn if it changed.
    void frame()
    {
        stage->tick(); // moves every clip and frame listener on, the system layer's too
        gpu->advanceFrame();
        if (!window) {
            stage->clearRedraw(); // a headless screen draws only when asked for a picture
            system->clearRedraw();
        } else if (stage->needsRedraw() || system->needsRedraw() || gpu->needsRedraw()) {
            draw();
        }
    }

    void draw()
    {
        Window::Frame f = window->beginFrame();
        CairoCanvas canvas(f.pixels, f.width, f.height, f.stride);
        paint(canvas);
        window->present();
        ++framesDrawn;
    }

    void paint(Canvas& canvas)
    {
        renderer.render(*stage, canvas, 1, true);
        renderer.renderOver(*system, canvas, 1);
    }

    /// Input goes to the system's layer while it shows anything.
    Stage& inputStage() { return system->numChildren() > 0 ? *system : *stage; }

    /// Work from an input event counts as a turn of its own: errors are caught like a timer's.
    template <class F> void turn(F&& f)
    {
        loop.runExternal(f);
        loop.requestFrame(); // the event may have changed the picture
        if (window && stage->takeRedrawNow())
            draw(); // asked for at once, as a dragged wire is
        updateCursor();
    }

    /// Timers may choose another cursor as well as input, or move the focus. The keyboard types
    /// text only while an input field has the focus, so that keys stay keys everywhere else.
    void updateCursor()
    {
        if (!window)
            return;
        Stage& shown = inputStage();
        window->showCursor(shown.cursor() == Cursor::Hand, shown.customCursor(), shown.cursorVisible());
        auto* field = dynamic_cast<TextField*>(shown.focus());
        const bool typing = field && field->type() == TextFieldType::Input;
        if (typing != textInputOn) {
            textInputOn = typing;
            window->setTextInput(typing);
        }
    }

    void pointerDown(double x, double y) override
    {
        turn([&] { inputStage().pointerDown(x, y); });
    }
    void pointerMove(double x, double y) override
    {
        turn([&] { inputStage().pointerMove(x, y); });
    }
    void pointerUp(double x, double y) override
    {
        turn([&] { inputStage().pointerUp(x, y); });
    }
    void keyDown(uint32_t keyCode, uint32_t charCode) override
    {
        turn([&] { inputStage().keyDown(keyCode, charCode); });
    }
    void keyUp(uint32_t keyCode, uint32_t charCode) override
    {
        turn([&] { inputStage().keyUp(keyCode, charCode); });
    }
    void textInput(const std::string& utf8) override
    {
        turn([&] { inputStage().textInput(utf8); });
    }
    void resized(int width, int height) override
    {
        turn([&] {
            device.setWindowSize(width, height);
            graphics.setWindowSize(width, height);
            gpu->setStageSize(width, height);
            gpu->setViewport({0, 0, double(width), double(height)});
            stage->setSize(width, height);
            system->setSize(width, height);
        });
    }
    void exposed() override { stage->invalidatePicture(); }
    void activeChanged(bool active) override
    {
        turn([&] { device.setActive(active); });
    }
    void closeRequested() override { device.exit(); }

    /// Runs turns, draws and sleeps until the device asks to exit or, given `until`, that moment passes.
    void runWindow(std::optional<double> until)
    {
        if (!window)
            throw std::logic_error("run needs a window");
        while (!device.exitRequested()) {
            loop.runDue();
            updateCursor();
            if (device.exitRequested() || (until && loop.now() >= *until))
                break;
            double due = loop.nextDue();
            double wait = due < 0 ? -1 : std::max(0.0, due - loop.now());
            if (until)
                wait = std::max(0.0, wait < 0 ? *until - loop.now() : std::min(wait, *until - loop.now()));
            window->waitAndDispatch(wait, *this);
        }
    }

    Options options;
    Screen screen;
    std::unique_ptr<Clock> clock;
    Loop loop;
    Random random;
    std::filesystem::path assetsRoot;
    Device device;
    Ref<Stage> stage;
    Ref<Stage> system;
    AudioEngine audio;
    Ref<GpuStage> gpu;
    Ref<AssetManager> assets;
    GraphicLibrary graphics;
    std::shared_ptr<TextEngine> text;
    Renderer renderer;
    std::optional<Window> window;
    bool textInputOn = false; // as the window is opened
    uint64_t framesDrawn = 0;
    // Last, so that the services' state goes before the parts it may still use.
    std::vector<std::pair<const void*, std::shared_ptr<void>>> states;
};

Platform::Platform(const Options& options, Screen screen)
{
    if (s_current)
        throw std::logic_error("a platform is already running");
#ifdef __GLIBC__
    // Pictures come and go with rooms and popups. Mapped on their own, each one's memory goes
    // back when it is freed; glibc would otherwise move them into the heap, which keeps the holes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    _impl = std::make_unique<Impl>(options, screen);
    s_current = this;
    setTraceToStderr(options.trace);
}

Platform::~Platform()
{
    while (!_impl->states.empty()) // newest first; a service's teardown may still reach the platform
        _impl->states.pop_back();
    s_current = nullptr;
    _impl.reset();
}

void* Platform::findState(const void* key) const
{
    for (const auto& [k, state] : _impl->states)
        if (k == key)
            return state.get();
    return nullptr;
}

void Platform::addState(const void* key, std::shared_ptr<void> state)
{
    _impl->states.emplace_back(key, std::move(state));
}

Platform& Platform::current()
{
    if (!s_current)
        throw std::logic_error("no platform is running");
    return *s_current;
}

const Options& Platform::options() const noexcept { return _impl->options; }
Loop& Platform::loop() noexcept { return _impl->loop; }
Random& Platform::random() noexcept { return _impl->random; }
Device& Platform::device() noexcept { return _impl->device; }
Stage& Platform::systemStage() noexcept { return *_impl->system; }
Stage& Platform::stage() noexcept { return *_impl->stage; }
AudioEngine& Platform::audio() noexcept { return _impl->audio; }
GpuStage& Platform::gpu() noexcept { return *_impl->gpu; }
AssetManager& Platform::assets() noexcept { return *_impl->assets; }
GraphicLibrary& Platform::graphics() noexcept { return _impl->graphics; }
uint64_t Platform::framesDrawn() const noexcept { return _impl->framesDrawn; }

int Platform::run()
{
    _impl->runWindow(std::nullopt);
    return 0;
}

void Platform::advance(double ms)
{
    if (_impl->window)
        _impl->runWindow(_impl->loop.now() + ms);
    else
        _impl->loop.advance(ms);
}
void Platform::pointerDown(double x, double y) { _impl->pointerDown(x, y); }
void Platform::pointerUp(double x, double y) { _impl->pointerUp(x, y); }
void Platform::pointerMove(double x, double y) { _impl->pointerMove(x, y); }
void Platform::key(uint32_t keyCode, uint32_t charCode)
{
    _impl->keyDown(keyCode, charCode);
    _impl->keyUp(keyCode, charCode);
}
void Platform::resize(int width, int height) { _impl->resized(width, height); }
void Platform::setActive(bool active) { _impl->activeChanged(active); }

Ref<BitmapData> Platform::screenshot()
{
    Stage& stage = *_impl->stage;
    auto picture = make<BitmapData>(stage.stageWidth(), stage.stageHeight(), false, 0xFF000000u);
    CairoCanvas canvas(*picture);
    _impl->paint(canvas);
    return picture;
}

void Platform::drawToBitmap(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                            const ColorTransform& color)
{
    _impl->renderer.draw(target, source, matrix, color);
}

} // namespace platform
