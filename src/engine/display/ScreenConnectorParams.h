#pragma once
// The optional settings of a screen connector, applied once at construction in field order.

#include "engine/utils/SoundKey.h"
#include "platform/core/Class.h"
#include "platform/core/Value.h"
#include "platform/geom/Point.h"

#include <optional>

namespace com::quorvane::display {

struct ScreenConnectorParams {
    std::optional<utils::SoundKey> clickSound;
    std::optional<utils::SoundKey> hoverSound;
    /// A zero component keeps that side as drawn.
    std::optional<platform::Point> size;
    std::optional<platform::Point> scale;
    std::optional<double> alpha;
    std::optional<bool> visible;
    /// Present at all: the connector has the rollover; non-zero: the frame shown.
    std::optional<int> frame;
    const platform::Class* hover = nullptr;

    /// The record form {sounds: {click, hover}, size, scale, alpha, visible, frame, hover}.
    [[nodiscard]] platform::Value toValue() const;
    /// Reads the record form; classes may be given by name, points as {x, y} or {width, height}.
    static ScreenConnectorParams fromValue(const platform::Value& value);
};

} // namespace com::quorvane::display
