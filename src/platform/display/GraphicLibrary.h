#pragma once
// The baked graphics of an application directory: one class per graphics class, registered by
// name, whose instances are built from the baked trees. Trees are parsed once, pictures decoded
// once per file, and instances built synchronously.

#include "platform/core/Class.h"
#include "platform/display/DisplayObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Loop;

class GraphicLibrary {
public:
    /// Reads `graphics/index.json` of `appDir` and the trees it names, and registers their classes
    /// (base: the clip class for clips, the sprite class for the rest), with the display classes
    /// themselves. A damaged or missing file throws std::runtime_error, naming the file.
    explicit GraphicLibrary(const std::filesystem::path& appDir, ClassRegistry& registry = ClassRegistry::global());
    ~GraphicLibrary();
    GraphicLibrary(const GraphicLibrary&) = delete;
    GraphicLibrary& operator=(const GraphicLibrary&) = delete;

    /// The art's page, in units; the views scale it to fill the window.
    static constexpr int DESIGN_WIDTH = 1280, DESIGN_HEIGHT = 960;
    /// Pictures are baked at two pixels a unit; a window that shows the page at its size or
    /// smaller needs one, so they are decoded at half size there, which holds a quarter of the
    /// pixels and draws as sharp.
    void setWindowSize(int width, int height);

    [[nodiscard]] std::vector<std::string> classNames() const;
    [[nodiscard]] bool has(std::string_view className) const;
    /// A new instance; throws for an unknown class, or for a damaged tree or picture naming the file.
    [[nodiscard]] Ref<DisplayObject> create(std::string_view className) const;

    /// Decodes the pictures of these classes on a worker, handed back through `loop`, so that
    /// their first instances find them ready; they are held until then, or until the next
    /// call. Unknown classes are passed over; a picture that fails is left to its instance.
    void prefetch(const std::vector<std::string>& classNames, Loop& loop);

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace platform
