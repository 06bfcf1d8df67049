#pragma once
// The GPU layer beneath the classic display: one background picture, GPU images, particle
// systems by id, and an overlay that keeps chosen classic objects above everything it draws.
// The one instance is the root of the GPU tree; everything else is static.

#include "platform/core/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/gpu/GpuContainer.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class BitmapData;
class Class;
class DisplayObject;
class GpuObject;
class ParticleSystem;
class Sprite;
} // namespace platform

namespace com::quorvane::display {

class GpuLayer : public platform::GpuContainer {
public:
    /// Made by the GPU stage when it starts; it becomes the root when it reaches that stage.
    GpuLayer();

    static void init(platform::Sprite& game, double pixelate = 1, bool keepRefresh = false,
                     bool autoLoadGpuLayer = true);
    static void loadGpuLayer(bool autoLoaded = false);

    /// Carries "complete" (once, when ready) and "resize"; made by `init`.
    static platform::EventDispatcher& dispatcher();
    template <class O, class E>
    static void addEventListener(std::string_view type, O* owner, void (O::*handler)(E&), int priority = 0,
                                 platform::Hold hold = platform::Hold::Weak)
    {
        dispatcher().addEventListener(type, owner, handler, priority, hold);
    }
    template <class O, class E> static void removeEventListener(std::string_view type, O* owner, void (O::*handler)(E&))
    {
        dispatcher().removeEventListener(type, owner, handler);
    }

    static void pause();
    static void resume();

    /// Null only removes the picture, and forgets it, so that `resize` draws nothing again.
    static void updateBg(platform::DisplayObject* bg, std::optional<platform::Matrix> m = std::nullopt);
    static void updateBg(const platform::Class* bg, std::optional<platform::Matrix> m = std::nullopt);
    static void updateBg(std::nullptr_t) { updateBg(static_cast<platform::DisplayObject*>(nullptr)); }

    static platform::Ref<platform::BitmapData> displayObjectToScaledBitmapdata(platform::DisplayObject& obj,
                                                                               bool transparent = true,
                                                                               uint32_t fillColor = 0xFFFFFFFF);
    static platform::Ref<platform::BitmapData> displayObjectToScaledBitmapdata(const platform::Class& obj,
                                                                               bool transparent = true,
                                                                               uint32_t fillColor = 0xFFFFFFFF);

    static void resize(std::optional<platform::Point> originalSize = std::nullopt);
    /// `updateBg(&bg)` then `resize()`, drawing the picture once, at the size that `resize` gives it.
    static void updateBgAndResize(platform::DisplayObject& bg,
                                  std::optional<platform::Point> originalSize = std::nullopt);

    static void addToLayer(platform::GpuObject& obj, int index = -1);
    static void removeFromLayer(platform::GpuObject& obj);

    static void toFront(platform::DisplayObject& obj, int index = -1);
    static void cleanFront(platform::DisplayObject& obj);

    /// `config` is a particle designer's XML document; `settings` are set as the system's properties.
    static void createParticleSystem(std::string_view config, const platform::BitmapData& texture,
                                     const std::string& id, const std::map<std::string, double>& settings = {});
    static void stopEmitter(const std::string& id);
    static void pauseParticleSystem(const std::string& id, bool alsoRemove = false);
    static void resumeParticleSystem(const std::string& id);
    static void removeParticleSystem(const std::string& id);
    static platform::ParticleSystem* getParticleSystem(const std::string& id);

    [[nodiscard]] static bool initialized();
    [[nodiscard]] static bool isResizing();
    [[nodiscard]] static unsigned bitmapSizeLimit();

    static void destroy();

private:
    void onAddedToStage(platform::Event& e);
    void onContextCreated(platform::Event& e);
};

} // namespace com::quorvane::display
