/*
 * Turns price data into row texts and bonuses. The store's records pass through sortByPrice, then
 * storeTexts, which matches them to rows by product id; builtInTexts makes the same kind of texts
 * from PRODUCTS alone. Both word their bonuses through bonusText, and unreadable numbers travel as
 * not-a-number until it turns them into no text.
 */
#include "game/screens/ShopTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Runequay::screens {

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

const platform::Value* field(const platform::Value& record, std::string_view key)
{
    return record.isRecord() ? record.asRecord().find(key) : nullptr;
}

std::string text(const platform::Value* v) { return v ? v->toText() : std::string(); }

/// The sort key of a record: what the store reports for ordering, else the amount itself.
double priceKey(const platform::Value& record)
{
    const platform::Value* raw = field(record, "rawPrice");
    // A rawPrice that is there but unreadable does not fall back to price: the record sorts last.
    double key = raw ? ShopTable::number(raw) : ShopTable::number(field(record, "price"));
    // Not-a-number would break the strict order that std::stable_sort requires; infinity keeps it
    // and puts such records last.
    return std::isnan(key) ? std::numeric_limits<double>::infinity() : key;
}

/// Diamonds per whole dollar paid.
double perDollar(double desc, double price) { return desc / std::ceil(price); }

} // namespace

std::vector<std::string> ShopTable::getProductIds()
{
    std::vector<std::string> ids;
    for (const ShopProduct& p : PRODUCTS)
        if (!p.product.empty())
            ids.emplace_back(p.product);
    return ids;
}

double ShopTable::number(const platform::Value* v)
{
    if (!v)
        return NOT_A_NUMBER;
    if (v->isNumber())
        return v->asNumber();
    if (!v->isString())
        return NOT_A_NUMBER;
    std::string_view s = v->asString();
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole text must be used up: "3.99" gives 3.99, while "$3.99" and "3.99 USD" give
    // not-a-number.
    return s.empty() || ec != std::errc() || end != s.data() + s.size() ? NOT_A_NUMBER : d;
}

platform::Array ShopTable::sortByPrice(platform::Array records)
{
    // Stable, so records of equal price keep the store's order.
    std::stable_sort(records.begin(), records.end(),
                     [](const platform::Value& a, const platform::Value& b) { return priceKey(a) < priceKey(b); });
    return records;
}

std::optional<std::string> ShopTable::bonusText(double bonus)
{
    // Written as a negation so that not-a-number fails as well.
    if (!(bonus > 0) || !std::isfinite(bonus))
        return std::nullopt;
    return std::to_string(static_cast<long long>(std::floor(bonus * 100))) + "% EXTRA!";
}

ShopTable::Texts ShopTable::builtInTexts(const std::string& watchText)
{
    Texts texts;
    for (std::size_t i = 0; i < ROWS; ++i) {
        const ShopProduct& row = PRODUCTS[i];
        texts[i].desc = std::to_string(row.desc);
        // A price held as text marks the free row, which gets no bonus.
        if (std::holds_alternative<std::string_view>(row.price)) {
            texts[i].price = watchText;
            continue;
        }
        double price = std::get<double>(row.price);
        texts[i].price = std::string(CURRENCY) + platform::numberToText(price);
        // 1500 diamonds at 3.99 make 1500 / 4 = 375 a dollar, 375 / 300 - 1 = 0.25 and so "25%
        // EXTRA!"; 300 at 0.99 give 0 and no text.
        texts[i].extra = bonusText(perDollar(row.desc, price) / BASE_AMOUNT_PER_DOLLAR - 1);
    }
    return texts;
}

ShopTable::Texts ShopTable::storeTexts(const platform::Array& sorted)
{
    Texts texts;
    if (sorted.empty())
        return texts;
    // An unreadable number here leaves each row without a bonus, not without its price.
    double base = number(field(sorted.front(), "desc")) / number(field(sorted.front(), "price"));
    for (std::size_t i = 1; i < ROWS; ++i) {
        auto record = std::find_if(sorted.begin(), sorted.end(), [&](const platform::Value& r) {
            const platform::Value* id = field(r, "id");
            return id && id->isString() && id->asString() == PRODUCTS[i].product;
        });
        if (record == sorted.end())
            continue;
        texts[i].desc = text(field(*record, "desc"));
        // The store's own formatted price where it gives one (the App Store's localised text).
        const platform::Value* shown = field(*record, "priceLoc");
        texts[i].price = text(shown ? shown : field(*record, "price"));
        double desc = number(field(*record, "desc"));
        double price = number(field(*record, "price"));
        texts[i].extra = bonusText(perDollar(desc, price) / base - 1);
    }
    return texts;
}

} // namespace Runequay::screens
