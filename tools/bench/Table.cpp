/*
 * Turns the collected figures into text cells, measures each column over the header and every row,
 * and only then prints, since the widest cell is not known before.
 */
#include "Table.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace bench {

namespace {

std::string amount(double value, const std::string& unit)
{
    // Whole values and those from 100 up lose their decimals: 80 gives "80", 12.5 gives "12.50",
    // 140.6 gives "141". Testing 100 first keeps large values away from the conversion to int.
    std::string number =
        value >= 100 || value == int(value) ? fmt::format("{:.0f}", value) : fmt::format("{:.2f}", value);
    return unit.empty() ? number : number + " " + unit;
}

} // namespace

bool Table::allOk() const
{
    // A table without rows counts as passed.
    return std::all_of(_rows.begin(), _rows.end(), [](const Figure& f) { return f.ok(); });
}

void Table::print(std::ostream& out) const
{
    using Cells = std::array<std::string, 7>;
    std::vector<Cells> lines{{"size", "figure", "measured", "yardstick", "ratio", "limit", "ok"}};
    // Without a yardstick the ratio shows "-" and the limit carries the figure's own unit.
    for (const Figure& f : _rows) {
        lines.push_back({f.size, f.name, amount(f.measured, f.unit), f.yardstick ? amount(*f.yardstick, f.unit) : "-",
                         f.yardstick ? fmt::format("{:.2f}", f.ratio()) : "-",
                         f.yardstick ? fmt::format("{:g}x", f.limit) : amount(f.limit, f.unit), f.ok() ? "yes" : "NO"});
    }
    std::array<std::size_t, 7> widths{};
    for (const Cells& cells : lines)
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], cells[i].size());
    for (const Cells& cells : lines) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Words to the left, numbers to the right.
            bool left = i < 2;
            line += left ? fmt::format("{:<{}}", cells[i], widths[i]) : fmt::format("{:>{}}", cells[i], widths[i]);
            line += i + 1 < cells.size() ? "  " : "";
        }
        out << line << "\n";
    }
}

} // namespace bench
