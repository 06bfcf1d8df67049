#pragma once
// A parsed XML document, read as its root element's named children.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class XmlDocument {
public:
    /// The document, or nothing when the text is not well-formed XML with a root element.
    [[nodiscard]] static std::optional<XmlDocument> parse(std::string_view text);

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    [[nodiscard]] std::string rootName() const;
    /// The text of the root's first child element with that name; empty when there is none.
    [[nodiscard]] std::string childText(std::string_view name) const;

private:
    struct Impl;
    explicit XmlDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace platform
