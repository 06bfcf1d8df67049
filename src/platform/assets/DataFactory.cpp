/*
 * Passes a file's bytes on undecoded; the shared pointer lets copies of the Finish share one
 * buffer.
 */
#include "platform/assets/DataFactory.h"

#include "platform/assets/FileData.h"

#include <memory>

namespace platform {

AssetFactory::Finish DataFactory::decode(Bytes bytes, const std::string&) const
{
    auto kept = std::make_shared<Bytes>(std::move(bytes));
    return [kept] { return Ref<Object>(make<FileData>(std::move(*kept))); };
}

} // namespace platform
