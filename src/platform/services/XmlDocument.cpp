/*
 * Wraps a pugixml document behind a private Impl, so that the header needs no pugixml. parse() is
 * the only way in, so a fresh object has a root element; a moved-from one holds no document and
 * must not be read.
 */
#include "platform/services/XmlDocument.h"

#include <pugixml.hpp>

namespace platform {

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

std::optional<XmlDocument> XmlDocument::parse(std::string_view text)
{
    auto impl = std::make_unique<Impl>();
    auto result = impl->doc.load_buffer(text.data(), text.size());
    if (!result || !impl->doc.document_element())
        return std::nullopt;
    return XmlDocument(std::move(impl));
}

std::string XmlDocument::rootName() const { return _impl->doc.document_element().name(); }

std::string XmlDocument::childText(std::string_view name) const
{
    // The view may lack a terminating zero, which pugixml's lookup needs, hence the string.
    pugi::xml_node child = _impl->doc.document_element().child(std::string(name).c_str());
    return child ? child.text().get() : "";
}

} // namespace platform
