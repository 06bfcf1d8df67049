#pragma once
// The running platform: everything that lives for one run of the game belongs to it and dies
// with it, so that a test can start the game, stop it and start it again.

#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/core/Random.h"
#include "platform/display/Canvas.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/Options.h"

#include <memory>

namespace platform {

class AssetManager;
class AudioEngine;
class BitmapData;
class Device;
class DisplayObject;
class GpuStage;
class GraphicLibrary;
class Stage;

class Platform {
public:
    enum class Screen {
        Window,   ///< a real window on the display, real time
        Headless, ///< drawn in memory on demand, virtual time, sound mixed into memory
    };

    /// Starts everything; throws std::runtime_error with one clear line when the application
    /// directory is missing or there is no display.
    Platform(const Options& options, Screen screen);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// The running platform; throws when none runs.
    static Platform& current();

    [[nodiscard]] const Options& options() const noexcept;
    [[nodiscard]] Loop& loop() noexcept;
    [[nodiscard]] Random& random() noexcept;
    [[nodiscard]] Device& device() noexcept;
    [[nodiscard]] Stage& stage() noexcept;
    /// The system's own layer above the stage (store, video and alert windows of a simulated
    /// phone). While it holds anything it is modal: it takes every pointer and key event.
    [[nodiscard]] Stage& systemStage() noexcept;
    [[nodiscard]] AudioEngine& audio() noexcept;
    [[nodiscard]] GpuStage& gpu() noexcept;
    [[nodiscard]] AssetManager& assets() noexcept;
    [[nodiscard]] GraphicLibrary& graphics() noexcept;

    /// The state that a static service keeps for this run: made on first use, destroyed with
    /// the platform (newest first, before the platform's own parts).
    template <class T> [[nodiscard]] T& state()
    {
        if (void* found = findState(&stateKey<T>))
            return *static_cast<T*>(found);
        auto made = std::make_unique<T>();
        T& ref = *made;
        addState(&stateKey<T>, std::shared_ptr<void>(made.release(), [](void* p) { delete static_cast<T*>(p); }));
        return ref;
    }
    /// Whether a service has state in this run, without making it.
    template <class T> [[nodiscard]] T* stateIfAny() { return static_cast<T*>(findState(&stateKey<T>)); }

    /// Window: runs turns, draws and sleeps until the device asks to exit. Returns the exit code.
    int run();

    /// Headless: moves virtual time on, running every turn on the way. Window: runs the game in
    /// real time for that long, as `run` does.
    void advance(double ms);
    /// Input as if from the window, in window pixels.
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerMove(double x, double y);
    void key(uint32_t keyCode, uint32_t charCode = 0);
    void resize(int width, int height);
    void setActive(bool active);
    /// What the player sees now, drawn afresh.
    [[nodiscard]] Ref<BitmapData> screenshot();
    /// Draws an object and its descendants into a picture, as the screen would draw them.
    void drawToBitmap(BitmapData& target, const DisplayObject& source, const Matrix& matrix = {},
                      const ColorTransform& color = {});
    /// Frames drawn to the screen so far (the headless screen draws only on `screenshot`).
    [[nodiscard]] uint64_t framesDrawn() const noexcept;

private:
    /// One address per service type: the key of its state.
    template <class T> static inline const char stateKey = 0;

    void* findState(const void* key) const;
    void addState(const void* key, std::shared_ptr<void> state);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace platform
