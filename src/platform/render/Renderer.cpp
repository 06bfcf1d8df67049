/*
 * Puts a display tree on a canvas in two steps: the flattener turns the tree into one list, and
 * paint draws that list. Stages and drawings into bitmaps share one flattener and one picture
 * cache. renderOver neither clears nor draws the under-layer, so it has to come after render,
 * whose clear would wipe it out.
 */
#include "platform/render/Renderer.h"

#include "platform/render/CairoCanvas.h"

namespace platform {

Renderer::Renderer(std::shared_ptr<const TextEngine> text) : _flattener(std::move(text)) {}

bool Renderer::render(Stage& stage, Canvas& canvas, double scale, bool force)
{
    if (!force && !stage.needsRedraw())
        return false;
    // A cache the canvas already has is left in place. The one lent here is a plain pointer into
    // this renderer, which must outlive its use.
    if (auto* cairo = dynamic_cast<CairoCanvas*>(&canvas); cairo && !cairo->cache())
        cairo->setCache(&_pictures);
    // Without a `covers` that answers yes, the canvas is cleared, or the last frame would show
    // through.
    if (!_under || !_covers || !_covers(canvas, scale))
        canvas.clear(_background);
    if (_under)
        _under(canvas, scale);
    Rectangle viewport{0, 0, double(canvas.width()), double(canvas.height())};
    paint(_flattener.flatten(stage, Matrix::scaling(scale, scale) * stage.matrix(), stage.colorTransform(), viewport),
          canvas);
    stage.clearRedraw();
    _flattener.age();
    return true;
}

void Renderer::renderOver(Stage& stage, Canvas& canvas, double scale)
{
    Rectangle viewport{0, 0, double(canvas.width()), double(canvas.height())};
    paint(_flattener.flatten(stage, Matrix::scaling(scale, scale) * stage.matrix(), stage.colorTransform(), viewport),
          canvas);
    stage.clearRedraw();
}

void Renderer::draw(BitmapData& target, const DisplayObject& source, const Matrix& matrix, const ColorTransform& color)
{
    CairoCanvas canvas(target);
    canvas.setCache(&_pictures);
    paint(_flattener.flatten(source, matrix, color, target.rect()), canvas);
}

void Renderer::draw(BitmapData& target, const BitmapData& source, const Matrix& matrix, const ColorTransform& color,
                    bool smoothing)
{
    CairoCanvas canvas(target);
    canvas.setCache(&_pictures);
    canvas.drawBitmap(source, matrix, {1, color, BlendMode::Normal, smoothing, std::nullopt});
}

} // namespace platform
