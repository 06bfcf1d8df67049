// The cross-promotion feed's reader on any text: the document, its keys, and the check that lets
// only web and store addresses through to the links. Nothing may crash or throw.

#include "platform/services/HttpClient.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<platform::XmlDocument> feed = platform::XmlDocument::parse(text);
    if (!feed)
        return 0;
    (void)feed->rootName();
    for (std::string_view key :
         {"mang1_link_and", "mang1_link_ios", "mang1_link_amz", "mang1_img", "mangFeat_img", ""}) {
        const std::string value = feed->childText(key);
        (void)platform::LinkOpener::openable(value);
        (void)platform::HttpClient::fetchable(value);
    }
    return 0;
}
