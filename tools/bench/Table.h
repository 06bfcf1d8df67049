#pragma once
// The figures of a run, printed as one aligned table.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string size;
    std::string name;
    double measured;
    std::string unit;
    /// What the figure is measured against in the same run; the limit is then on the ratio.
    std::optional<double> yardstick = std::nullopt;
    double limit = 0;

    [[nodiscard]] double ratio() const { return yardstick && *yardstick > 0 ? measured / *yardstick : 0; }
    [[nodiscard]] bool ok() const { return (yardstick ? ratio() : measured) <= limit; }
};

class Table {
public:
    void add(Figure figure) { _rows.push_back(std::move(figure)); }
    [[nodiscard]] const std::vector<Figure>& rows() const noexcept { return _rows; }
    [[nodiscard]] bool allOk() const;
    void print(std::ostream& out) const;

private:
    std::vector<Figure> _rows;
};

} // namespace bench
