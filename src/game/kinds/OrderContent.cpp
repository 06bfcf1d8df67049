#include "game/kinds/OrderContent.h"

#include "game/registry/RowOfLevel.h"

#include <stdexcept>
#include <string>

namespace Runequay {

namespace {

// Level 95's buttons step red circle, yellow triangle, blue square, black star; level 117's dials
// point up, right, down, left.
constexpr OrderContent ORDERS[]{
    {95, "PuDiscoveryOrder_GD", "314223", "color_change"},
    {117, "PuElephantOrder_GD", "2342", "turn_dial"},
};

} // namespace

com::quorvane::Ventora::helpers::OrderPuzzleNew::Solution OrderContent::solution() const
{
    com::quorvane::Ventora::helpers::OrderPuzzleNew::Solution s;
    for (unsigned i = 0; i < frames.size(); ++i)
        s[i] = unsigned(frames[i] - '0');
    return s;
}

const OrderContent& OrderContent::of(unsigned level) { return rowOfLevel<OrderContent>(ORDERS, level, "order popup"); }

std::span<const OrderContent> OrderContent::all() { return ORDERS; }

} // namespace Runequay
