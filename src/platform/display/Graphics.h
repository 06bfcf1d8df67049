#pragma once
// A list of vector drawing commands, kept for the renderer to rasterise. It measures and
// hit-tests itself: curves are flattened, fills are even-odd, strokes count as hit.

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace platform {

class Graphics {
public:
    struct BeginFill {
        uint32_t color = 0;
        double alpha = 1;
    };
    struct BeginBitmapFill {
        RefPtr<BitmapData> bitmap;
        Matrix matrix;
        bool repeat = true;
        bool smooth = false;
    };
    struct EndFill {};
    /// A thickness of 0 is a hairline; no line is drawn after `lineStyle()` without arguments.
    struct LineStyle {
        bool none = false;
        double thickness = 0;
        uint32_t color = 0;
        double alpha = 1;
    };
    struct MoveTo {
        double x, y;
    };
    struct LineTo {
        double x, y;
    };
    /// A quadratic curve through the control point to (x, y).
    struct CurveTo {
        double controlX, controlY, x, y;
    };
    struct DrawRect {
        double x, y, width, height;
    };
    struct DrawRoundRect {
        double x, y, width, height, ellipseWidth, ellipseHeight;
    };
    struct DrawCircle {
        double x, y, radius;
    };
    struct DrawEllipse {
        double x, y, width, height;
    };
    using Command = std::variant<BeginFill, BeginBitmapFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo, DrawRect,
                                 DrawRoundRect, DrawCircle, DrawEllipse>;

    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    void beginFill(uint32_t color, double alpha = 1);
    void beginBitmapFill(BitmapData& bitmap, const Matrix& matrix = {}, bool repeat = true, bool smooth = false);
    void endFill();
    /// Without arguments: no line from here on.
    void lineStyle();
    void lineStyle(double thickness, uint32_t color = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double x, double y);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    [[nodiscard]] const std::vector<Command>& commands() const noexcept { return _commands; }
    [[nodiscard]] bool empty() const noexcept { return _commands.empty(); }
    /// Grows at every change, for drawing caches.
    [[nodiscard]] uint64_t version() const noexcept { return _version; }

    /// The bounds of fills and strokes (half the line thickness around a stroke).
    [[nodiscard]] Rectangle bounds() const;
    /// Whether a point lies inside a fill (even-odd) or on a stroke.
    [[nodiscard]] bool hits(Point p) const;

    /// Called after each change, so that the owner can tell the stage.
    void setOnChange(std::function<void()> onChange) { _onChange = std::move(onChange); }

private:
    struct Flat;
    void add(Command c);
    void changed();
    const Flat& flat() const;

    std::vector<Command> _commands;
    uint64_t _version = 0;
    std::function<void()> _onChange;
    mutable std::unique_ptr<Flat> _flat;
};

} // namespace platform
