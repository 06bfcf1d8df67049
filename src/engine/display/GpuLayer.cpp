#include "engine/display/GpuLayer.h"

#include "engine/display/Engine.h"
#include "engine/display/Screen.h"
#include "engine/display/View.h"
#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuImage.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/render/CairoCanvas.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace com::quorvane::display {

namespace {

// The software canvas under the GPU stage has no driver of its own to report.
constexpr std::string_view DRIVER_INFO = "software canvas";
constexpr std::string_view PROFILE = "standard";

struct Remembered {
    platform::Weak<platform::DisplayObject> object;
    platform::Weak<platform::DisplayObjectContainer> parent;
};

struct GpuLayerState {
    platform::Ref<platform::Object> owner = platform::make<platform::Object>(); // of frame listeners and timers
    platform::RefPtr<platform::Sprite> game;
    double pixelate = 1;
    bool refresh = false;
    platform::RefPtr<platform::EventDispatcher> dispatcher;
    bool started = false;
    platform::RefPtr<GpuLayer> root;
    platform::RefPtr<platform::GpuImage> backgroundImage;
    /// The image shows the drawable's own picture, which others hold too.
    bool backgroundShared = false;
    platform::RefPtr<platform::DisplayObject> backgroundDrawable;
    platform::RefPtr<platform::BitmapData> cleanCanvas;
    bool particlesMade = false;
    std::vector<std::string> particleIds;
    std::vector<Remembered> parents;
    platform::RefPtr<platform::Sprite> overlay;
    platform::RefPtr<platform::Sprite> overlayContainer;
    platform::RefPtr<platform::Shape> cover;
    unsigned sizeLimit = 0;
};

GpuLayerState& state() { return platform::Platform::current().state<GpuLayerState>(); }

platform::GpuStage& gpu() { return platform::Platform::current().gpu(); }

/// A texture of the layer's own goes with the image; a shared picture stays with its holders.
void dropBackgroundImage(GpuLayerState& s)
{
    if (!s.backgroundImage)
        return;
    s.backgroundImage->removeFromParent();
    if (!s.backgroundShared)
        s.backgroundImage->texture().dispose();
    s.backgroundImage = nullptr;
    s.backgroundShared = false;
}

/// The picture that a background shows unchanged, moved by whole pixels: it needs no copy.
platform::BitmapData* shownAsItIs(const platform::DisplayObject& drawable, const platform::Matrix& m)
{
    const auto* bitmap = dynamic_cast<const platform::Bitmap*>(&drawable);
    platform::BitmapData* picture = bitmap ? bitmap->bitmapData() : nullptr;
    const bool unscaled = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0;
    const bool whole = m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    return picture && !picture->disposed() && unscaled && whole ? picture : nullptr;
}

platform::Ref<platform::DisplayObject> instantiate(const platform::Class& c)
{
    platform::Ref<platform::Object> made = c.construct();
    auto* display = dynamic_cast<platform::DisplayObject*>(&made.get());
    if (!display) {
        platform::trace("Error: " + c.textForm() + " is not a drawable instance");
        throw std::invalid_argument(c.textForm() + " is not a drawable instance");
    }
    return *display;
}

/// A room's picture is scaled straight into the texture: through the renderer's cache it would be
/// scaled into a kept copy first, a second full-screen pass and a copy that is never drawn again.
void drawBackground(platform::BitmapData& target, const platform::DisplayObject& drawable, const platform::Matrix& m)
{
    const auto* bitmap = dynamic_cast<const platform::Bitmap*>(&drawable);
    const platform::BitmapData* picture = bitmap ? bitmap->bitmapData() : nullptr;
    if (!picture || picture->disposed()) {
        platform::Platform::current().drawToBitmap(target, drawable, m);
        return;
    }
    platform::CairoCanvas canvas(target);
    platform::DrawStyle style;
    style.smooth = bitmap->smoothing();
    canvas.drawBitmap(*picture, m, style);
}

void startLibrary()
{
    GpuLayerState& s = state();
    s.game->removeEventListener(platform::Event::ENTER_FRAME, s.owner.operator->());
    gpu().start([] { return platform::Ref<platform::GpuContainer>(platform::make<GpuLayer>()); });
    s.started = true;
}

void refreshFrame()
{
    GpuLayerState& s = state();
    if (!s.root || !s.game)
        return;
    if (!s.cleanCanvas) {
        platform::Stage& stage = platform::Platform::current().stage();
        s.cleanCanvas = platform::make<platform::BitmapData>(stage.stageWidth(), stage.stageHeight(), true, 0);
    }
    platform::Platform& p = platform::Platform::current();
    platform::Ref<platform::BitmapData> picture = s.cleanCanvas->clone();
    if (s.pixelate < 1) {
        int w = std::max(1, static_cast<int>(s.cleanCanvas->width() * s.pixelate));
        int h = std::max(1, static_cast<int>(s.cleanCanvas->height() * s.pixelate));
        auto small = platform::make<platform::BitmapData>(w, h, true, 0);
        p.drawToBitmap(*small, *s.game, platform::Matrix::scaling(s.pixelate, s.pixelate));
        auto blocky = platform::make<platform::Bitmap>(small);
        p.drawToBitmap(*picture, *blocky, platform::Matrix::scaling(1 / s.pixelate, 1 / s.pixelate));
    } else {
        p.drawToBitmap(*picture, *s.game);
    }
    if (s.backgroundShared)
        dropBackgroundImage(s); // drawn into from now on, so it must be the layer's own
    if (!s.backgroundImage) {
        s.backgroundImage = platform::make<platform::GpuImage>(platform::make<platform::GpuTexture>(picture));
        s.root->addChildAt(*s.backgroundImage, 0);
    } else {
        s.backgroundImage->texture().upload(*picture);
    }
}

} // namespace

GpuLayer::GpuLayer()
{
    // The static forms hide the instance's own; this listens on the root itself.
    platform::EventDispatcher::addEventListener(platform::Event::ADDED_TO_STAGE, this, &GpuLayer::onAddedToStage);
}

void GpuLayer::init(platform::Sprite& game, double pixelate, bool keepRefresh, bool autoLoadGpuLayer)
{
    GpuLayerState& s = state();
    s.game = &game;
    s.pixelate = pixelate;
    s.refresh = keepRefresh;
    s.dispatcher = platform::make<platform::EventDispatcher>();
    if (autoLoadGpuLayer)
        loadGpuLayer(true);
}

void GpuLayer::loadGpuLayer(bool autoLoaded)
{
    GpuLayerState& s = state();
    if (s.root)
        throw std::logic_error("GPU layer already initialized");
    if (!s.game)
        throw std::logic_error("GPU layer was not initialized, call GpuLayer::init first");
    platform::Sprite& game = *s.game;
    if (autoLoaded) {
        game.setAlpha(0);
        platform::Point size = Engine::getScreenSize(platform::Platform::current().stage());
        s.cover = platform::make<platform::Shape>();
        s.cover->graphics().beginFill(0x000000);
        s.cover->graphics().drawRect(0, 0, size.x, size.y);
        game.addChildAt(*s.cover, 0);
    }
    if (game.width() > 0 && game.height() > 0) {
        startLibrary();
    } else {
        game.addEventListener(platform::Event::ENTER_FRAME, s.owner.operator->(), [](platform::Event&) {
            GpuLayerState& st = state();
            if (st.game->width() > 0 && st.game->height() > 0)
                startLibrary();
        });
    }
    if (s.refresh)
        game.addEventListener(
            platform::Event::ENTER_FRAME, s.owner.operator->(), [](platform::Event&) { refreshFrame(); }, 1);
}

void GpuLayer::onAddedToStage(platform::Event&)
{
    platform::EventDispatcher::removeEventListener(platform::Event::ADDED_TO_STAGE, this, &GpuLayer::onAddedToStage);
    GpuLayerState& s = state();
    s.root = this;
    s.parents.clear();
    if (s.cover) {
        // The cover only stands while the layer starts.
        if (platform::DisplayObjectContainer* holder = s.cover->parent())
            holder->removeChild(*s.cover);
        s.cover = nullptr;
        s.game->setAlpha(1);
    }
    s.overlay = platform::make<platform::Sprite>();
    s.overlay->setName("nativeOverlay");
    s.overlayContainer = platform::make<platform::Sprite>();
    s.overlayContainer->setName("nativeOverlayContainer");
    s.overlay->addChild(*s.overlayContainer);
    platform::Platform::current().stage().addChild(*s.overlay);

    Engine* engine = Engine::instance();
    if (!engine)
        throw std::logic_error("The GPU layer needs the engine to exist when it is ready");
    toFront(engine->engineView());

    platform::trace("-=* GPU layer info *=-");
    platform::trace("***** " + std::string(DRIVER_INFO) + " *****");
    platform::trace("***** " + std::string(PROFILE) + " *****");
    platform::Loop::current().schedule(0, s.owner.operator->(),
                                       [] { state().sizeLimit = utils::Utils::getTextureSizeLimitation(PROFILE); });
    s.dispatcher->dispatchEvent(platform::Event(std::string(platform::Event::COMPLETE)));
    gpu().addEventListener(platform::Event::CONTEXT3D_CREATE, this, &GpuLayer::onContextCreated, 0,
                           platform::Hold::Strong);
}

void GpuLayer::onContextCreated(platform::Event&)
{
    dispatcher().dispatchEvent(platform::Event(std::string(platform::Event::RESIZE)));
}

platform::EventDispatcher& GpuLayer::dispatcher()
{
    GpuLayerState& s = state();
    if (!s.dispatcher)
        throw std::logic_error("GPU layer was not initialized, call GpuLayer::init first");
    return *s.dispatcher;
}

void GpuLayer::pause()
{
    if (!state().started)
        return;
    gpu().pause();
    for (const std::string& id : std::vector<std::string>(state().particleIds))
        pauseParticleSystem(id);
}

void GpuLayer::resume()
{
    if (!state().started)
        return;
    gpu().resume();
    for (const std::string& id : std::vector<std::string>(state().particleIds))
        resumeParticleSystem(id);
}

void GpuLayer::updateBg(const platform::Class* bg, std::optional<platform::Matrix> m)
{
    if (!bg) {
        updateBg(static_cast<platform::DisplayObject*>(nullptr), m);
        return;
    }
    if (!state().root)
        throw std::logic_error("GPU layer is not ready, can't update the background");
    platform::Ref<platform::DisplayObject> made = instantiate(*bg);
    updateBg(&made.get(), m);
}

void GpuLayer::updateBg(platform::DisplayObject* bg, std::optional<platform::Matrix> m)
{
    GpuLayerState& s = state();
    if (!s.root)
        throw std::logic_error("GPU layer is not ready, can't update the background");
    dropBackgroundImage(s);
    if (!bg) {
        s.backgroundDrawable = nullptr;
        return;
    }
    platform::Ref<platform::DisplayObject> drawable(*bg);
    s.backgroundDrawable = drawable;
    platform::Matrix matrix = m.value_or(platform::Matrix{});
    if (platform::BitmapData* own = shownAsItIs(*drawable, matrix)) {
        s.backgroundImage = platform::make<platform::GpuImage>(
            platform::make<platform::GpuTexture>(platform::Ref<platform::BitmapData>(*own)));
        s.backgroundImage->setPosition(matrix.tx, matrix.ty);
        s.backgroundShared = true;
        s.root->addChildAt(*s.backgroundImage, 0);
        return;
    }
    // A picture moved down (a screen taller than the design) keeps its bottom inside the bitmap.
    int width = static_cast<int>(drawable->width() * matrix.a + std::max(0.0, matrix.tx));
    int height = static_cast<int>(drawable->height() * matrix.d + std::max(0.0, matrix.ty));
    auto bitmap = platform::make<platform::BitmapData>(std::max(width, 1), std::max(height, 1), true, 0);
    drawBackground(*bitmap, *drawable, matrix);
    s.backgroundImage = platform::make<platform::GpuImage>(platform::make<platform::GpuTexture>(bitmap));
    s.root->addChildAt(*s.backgroundImage, 0);
}

platform::Ref<platform::BitmapData> GpuLayer::displayObjectToScaledBitmapdata(const platform::Class& obj,
                                                                              bool transparent, uint32_t fillColor)
{
    platform::Ref<platform::DisplayObject> made = instantiate(obj);
    return displayObjectToScaledBitmapdata(made.get(), transparent, fillColor);
}

platform::Ref<platform::BitmapData> GpuLayer::displayObjectToScaledBitmapdata(platform::DisplayObject& obj,
                                                                              bool transparent, uint32_t fillColor)
{
    platform::Point ratio = View::resizeViewRatio();
    double sx = 1 / ratio.x;
    double sy = 1 / ratio.y;
    obj.setScaleX(sx);
    obj.setScaleY(sy);
    int width = std::max(1, static_cast<int>(obj.width()));
    int height = std::max(1, static_cast<int>(obj.height()));
    auto bitmap = platform::make<platform::BitmapData>(width, height, transparent, fillColor);
    platform::Platform::current().drawToBitmap(*bitmap, obj, platform::Matrix::scaling(sx, sy));
    return bitmap;
}

void GpuLayer::resize(std::optional<platform::Point> originalSize)
{
    GpuLayerState& s = state();
    if (!s.started || !s.backgroundDrawable) {
        platform::trace("Warning: CONFIG::use_gpu_layer is set to TRUE, but the GPU layer was not initialized. "
                        "Can't resize.");
        return;
    }
    platform::Point reference;
    if (originalSize) {
        reference = *originalSize;
    } else {
        Screen* screen = View::currentScreen();
        if (!screen || !screen->originalSize())
            throw std::logic_error("GPU layer resize needs a size or a current screen with a design size");
        reference = *screen->originalSize();
    }
    platform::Stage& stage = *s.overlayContainer->stage();
    platform::Point screenSize = Engine::getScreenSize(stage);
    double targetWidth = screenSize.x;
    double targetHeight = screenSize.x / (reference.x / reference.y);

    platform::Rectangle viewport{0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
    gpu().setViewport(viewport);
    gpu().setStageSize(viewport.width, viewport.height);

    platform::Ref<platform::DisplayObject> drawable(*s.backgroundDrawable);
    platform::Matrix m = platform::Matrix::translation(0, -View::resizeViewOffset()) *
                         platform::Matrix::scaling(targetWidth / drawable->width(), targetHeight / drawable->height());
    updateBg(&drawable.get(), m);
    s.dispatcher->dispatchEvent(platform::Event(std::string(platform::Event::RESIZE)));
}

void GpuLayer::updateBgAndResize(platform::DisplayObject& bg, std::optional<platform::Point> originalSize)
{
    GpuLayerState& s = state();
    if (!s.root)
        throw std::logic_error("GPU layer is not ready, can't update the background");
    dropBackgroundImage(s);
    s.backgroundDrawable = platform::Ref<platform::DisplayObject>(bg);
    resize(originalSize);
}

void GpuLayer::addToLayer(platform::GpuObject& obj, int index)
{
    GpuLayerState& s = state();
    if (!s.root)
        return;
    platform::Ref<platform::GpuObject> held(obj);
    if (index < 0)
        s.root->addChild(held);
    else
        s.root->addChildAt(held, static_cast<std::size_t>(index));
}

void GpuLayer::removeFromLayer(platform::GpuObject& obj)
{
    if (GpuLayerState& s = state(); s.root)
        s.root->removeChild(obj);
}

void GpuLayer::toFront(platform::DisplayObject& obj, int index)
{
    GpuLayerState& s = state();
    if (!s.root)
        return;
    platform::Ref<platform::DisplayObject> held(obj);
    platform::DisplayObjectContainer* parent = obj.parent();
    auto known =
        std::find_if(s.parents.begin(), s.parents.end(), [&](const Remembered& r) { return r.object.get() == &obj; });
    if (known != s.parents.end())
        known->parent = parent;
    else
        s.parents.push_back(
            {platform::Weak<platform::DisplayObject>(&obj), platform::Weak<platform::DisplayObjectContainer>(parent)});
    platform::Sprite& container = *s.overlayContainer;
    if (index < 0)
        container.addChild(obj);
    else
        container.addChildAt(obj, static_cast<std::size_t>(index));
}

void GpuLayer::cleanFront(platform::DisplayObject& obj)
{
    GpuLayerState& s = state();
    if (!s.started)
        return;
    auto known =
        std::find_if(s.parents.begin(), s.parents.end(), [&](const Remembered& r) { return r.object.get() == &obj; });
    if (known == s.parents.end())
        return;
    platform::RefPtr<platform::DisplayObjectContainer> parent = known->parent.strong();
    s.parents.erase(known);
    if (parent)
        parent->addChild(obj);
}

void GpuLayer::createParticleSystem(std::string_view config, const platform::BitmapData& texture, const std::string& id,
                                    const std::map<std::string, double>& settings)
{
    GpuLayerState& s = state();
    if (!s.root)
        return;
    s.particlesMade = true;
    platform::Platform& p = platform::Platform::current();
    platform::ParticleSystem& system = gpu().createParticleSystem(
        id, platform::ParticleConfig::parse(config), platform::make<platform::GpuTexture>(texture), p.random());
    for (const auto& [name, value] : settings)
        if (!system.setProperty(name, value))
            platform::trace("Warning: a particle system has no property '" + name + "'");
    s.particleIds.push_back(id);
}

platform::ParticleSystem* GpuLayer::getParticleSystem(const std::string& id)
{
    GpuLayerState& s = state();
    if (!s.started || !s.particlesMade)
        return nullptr;
    return gpu().particleSystem(id);
}

void GpuLayer::stopEmitter(const std::string& id)
{
    if (state().root)
        gpu().stopEmitter(id);
}

void GpuLayer::pauseParticleSystem(const std::string& id, bool alsoRemove)
{
    if (!state().root)
        return;
    platform::ParticleSystem* system = gpu().particleSystem(id);
    if (!system)
        return;
    system->stop(alsoRemove);
    gpu().clock().remove(*system);
    system->setVisible(!alsoRemove);
}

void GpuLayer::resumeParticleSystem(const std::string& id)
{
    if (!state().root)
        return;
    platform::ParticleSystem* system = gpu().particleSystem(id);
    if (!system)
        return;
    gpu().clock().add(*system);
    system->start(std::numeric_limits<double>::infinity());
    system->setVisible(true);
}

void GpuLayer::removeParticleSystem(const std::string& id)
{
    GpuLayerState& s = state();
    if (!s.root || !gpu().particleSystem(id))
        return;
    pauseParticleSystem(id, true);
    gpu().removeParticleSystem(id);
    std::erase(s.particleIds, id);
}

bool GpuLayer::initialized() { return state().root != nullptr; }

bool GpuLayer::isResizing() { return state().started && gpu().ready() && gpu().viewport().height == 0; }

unsigned GpuLayer::bitmapSizeLimit() { return state().sizeLimit; }

void GpuLayer::destroy()
{
    GpuLayerState& s = state();
    if (!s.started)
        return;
    if (s.game)
        s.game->removeEventListener(platform::Event::ENTER_FRAME, s.owner.operator->(), 1);
    for (const std::string& id : std::vector<std::string>(s.particleIds))
        removeParticleSystem(id);
}

} // namespace com::quorvane::display
