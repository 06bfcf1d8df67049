#pragma once
// The order popups: a row of buttons that each must show a given frame, and the sound of a click.

#include "engine/Ventora/helpers/OrderPuzzleNew.h"

#include <span>
#include <string_view>

namespace Runequay {

struct OrderContent {
    unsigned level;
    std::string_view graphic;
    /// The frame each button must show, one digit a button from button 0; every button starts on 1.
    std::string_view frames;
    std::string_view sound;

    [[nodiscard]] unsigned buttons() const noexcept { return unsigned(frames.size()); }
    [[nodiscard]] com::quorvane::Ventora::helpers::OrderPuzzleNew::Solution solution() const;

    /// The order popup of that level; throws when it has none.
    [[nodiscard]] static const OrderContent& of(unsigned level);
    [[nodiscard]] static std::span<const OrderContent> all();
};

} // namespace Runequay
