#pragma once
// Joins the required pairs of plugs on a wires board by drags, as a player would, on the virtual
// clock. The player's tour and the game's tests share it, so that both play the board one way.

#include "engine/WiresMinigame/Part.h"
#include "engine/WiresMinigame/Wire.h"
#include "engine/WiresMinigame/WiresGame.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shots {

/// Joins each of these pairs of plugs, named by their graphics' simple names, until the board is
/// solved. Throws naming a plug that the board lacks.
inline void joinWires(platform::Platform& platform, com::quorvane::WiresMinigame::WiresGame& board,
                      std::span<const std::pair<std::string_view, std::string_view>> pairs)
{
    using com::quorvane::WiresMinigame::Part;
    auto plug = [&](std::string_view name) -> Part& {
        for (const auto& p : board.parts())
            if (p->graphicsDesignClass() && p->graphicsDesignClass()->simpleName() == name)
                return *p;
        throw std::runtime_error("the wires board has no plug " + std::string(name));
    };
    auto drag = [&](const Part& from, const Part& to) {
        const platform::Rectangle a = from.getBounds(nullptr), b = to.getBounds(nullptr);
        platform.pointerDown(a.x + a.width / 2, a.y + a.height / 2);
        platform.advance(50);
        platform.pointerMove(b.x + b.width / 2, b.y + b.height / 2);
        platform.advance(50);
        platform.pointerUp(b.x + b.width / 2, b.y + b.height / 2);
        platform.advance(17);
    };
    auto freePlug = [&]() -> Part& {
        for (const auto& p : board.parts())
            if (!p->wire())
                return *p;
        throw std::runtime_error("the wires board has no free plug");
    };
    // Wires of pairs already joined stay where they are.
    std::vector<const Part*> joined;
    auto spareEnd = [&]() -> Part& {
        for (const auto& p : board.parts())
            if (p->wire() && std::ranges::count(joined, &*p) == 0 &&
                std::ranges::count(joined, p->wire()->opposite(*p)) == 0)
                return *p;
        throw std::runtime_error("every wire of the board is taken");
    };
    for (const auto& [one, other] : pairs) {
        // A solved board lets its plugs go; pairs the random wiring joined may solve it early.
        if (board.parts().empty())
            break;
        Part* a = &plug(one);
        Part* b = &plug(other);
        if (!(a->wire() && a->wire()->opposite(*a) == b)) {
            if (!a->wire())
                std::swap(a, b);
            if (!a->wire())
                drag(spareEnd(), *a);
            if (b->wire())
                drag(*b, freePlug());
            drag(*a->wire()->opposite(*a), *b);
        }
        joined.push_back(a);
        joined.push_back(b);
    }
}

} // namespace shots
