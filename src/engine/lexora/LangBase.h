#pragma once
// A language table: a subclass's constructor sets each of its keys once.

#include "platform/core/Class.h"
#include "platform/core/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com::quorvane::lexora {

class LangBase : public platform::Object {
    PLATFORM_CLASS()
public:
    using Strings = std::map<std::string, std::string, std::less<>>;

    /// One key as handed to translators.
    struct ExportRecord {
        std::string English;
        std::string Translation;
        std::string data;
        bool operator==(const ExportRecord&) const = default;
    };

    LangBase();
    ~LangBase() override;

    /// Throws when the key already holds a non-empty text; warns of "/n" and of repeated texts.
    void setTxt(const std::string& key, const std::string& value);
    /// None when the key is not set.
    [[nodiscard]] std::optional<std::string> getTxt(std::string_view key);
    /// Null before the first `setTxt` or `getTxt`.
    [[nodiscard]] const Strings* all() const noexcept { return _strings.get(); }
    /// In setting order, or else in the map's own order.
    [[nodiscard]] std::vector<ExportRecord> asArray(bool order = true) const;

private:
    void makeStrings();

    std::unique_ptr<Strings> _strings;
    std::vector<std::string> _ref;
};

} // namespace com::quorvane::lexora
