#pragma once
// The shop's five rows and the texts each row shows: from the store's product records when it
// answers, placed on the row that sells that product, or from the table itself when it does not.

#include "platform/core/Value.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Runequay::screens {

struct ShopProduct {
    /// The diamonds the row gives.
    unsigned desc;
    /// A price in dollars, or the language key of the price text.
    std::variant<double, std::string_view> price;
    /// The store's product id; empty for the free row.
    std::string_view product;
};

/// What a row's fields "desctxt", "pricetxt" and "extratxt" receive; none leaves the graphic's text.
struct RowTexts {
    std::optional<std::string> desc, price, extra;
};

class ShopTable {
public:
    static constexpr double BASE_AMOUNT_PER_DOLLAR = 300;
    static constexpr std::string_view CURRENCY = "$";
    static constexpr std::string_view WATCH_AD_DESC_STR = "purchase_watch";
    static constexpr std::size_t ROWS = 5;
    static constexpr std::array<ShopProduct, ROWS> PRODUCTS{{
        {20, WATCH_AD_DESC_STR, ""},
        {300, 0.99, "com.tandrel.runequay.gempackage1"},
        {600, 1.99, "com.tandrel.runequay.gempackage2"},
        {1500, 3.99, "com.tandrel.runequay.gempackage3"},
        {3000, 6.99, "com.tandrel.runequay.gempackage4"},
    }};

    using Texts = std::array<RowTexts, ROWS>;

    ShopTable() = delete;

    /// The ids of the rows that sell something, in row order.
    [[nodiscard]] static std::vector<std::string> getProductIds();
    /// The store's records, cheapest first: by `rawPrice`, or by `price` where a record has none.
    [[nodiscard]] static platform::Array sortByPrice(platform::Array records);
    /// The table's own texts; `watchText` is the free row's price, the text of its language key.
    [[nodiscard]] static Texts builtInTexts(const std::string& watchText);
    /// Each record goes to the row of its id; rows without one, and the free row, keep their
    /// graphic's texts. The bonus is measured against the cheapest record, `sorted[0]`.
    [[nodiscard]] static Texts storeTexts(const platform::Array& sorted);
    /// "N% EXTRA!" for a bonus above nothing, else none.
    [[nodiscard]] static std::optional<std::string> bonusText(double bonus);
    /// A store field as a number: a number, or a text that is one whole; else not a number.
    [[nodiscard]] static double number(const platform::Value* v);
};

} // namespace Runequay::screens
