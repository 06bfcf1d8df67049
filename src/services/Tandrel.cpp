/*
 * Fetches one remote XML document and serves addresses, images and link buttons from it by key.
 * Tandrel::init starts the load; Feed::onLoaded then stores the parsed document, starts the
 * precached images and sends "complete". Images and buttons stay cached in the shared FeedState,
 * so asking again returns the same object. Ask for images after "complete", because an image's
 * address is looked up only when its key is first used.
 */
#include "services/Tandrel.h"

#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Platform.h"
#include "platform/services/HttpImage.h"
#include "platform/services/HttpLoader.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/XmlDocument.h"
#include "services/LinkButton.h"
#include "services/ServiceSettings.h"

#include <map>

namespace com::quorvane::utils {

namespace {

// The instance: it owns the document's load and sends "complete".
class Feed : public platform::EventDispatcher {
public:
    void onLoaded(platform::Event& e);
    void onFailed(platform::Event& e);
    void stopListening();

    platform::RefPtr<platform::HttpLoader> loader;
};

struct FeedState {
    platform::RefPtr<Feed> instance;
    // Stays empty until a document has arrived and parsed, so a failed load leaves initialized()
    // false.
    std::optional<platform::XmlDocument> xml;
    std::vector<std::string> precache;
    std::map<std::string, platform::Ref<platform::HttpImage>, std::less<>> imgRefs;
    std::map<std::string, platform::Ref<LinkButton>, std::less<>> buttons;
};

FeedState& feed() { return platform::Platform::current().state<FeedState>(); }

std::string trimmed(const std::string& text)
{
    constexpr std::string_view blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    // Text of blanks alone ends here; passing npos on to substr would throw.
    if (first == std::string::npos)
        return {};
    // For " a b" plus a newline, first is 1 and the last non-blank is 3, so 3 characters remain:
    // "a b".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void Feed::stopListening()
{
    loader->removeEventListener(platform::Event::COMPLETE, this, &Feed::onLoaded);
    loader->removeEventListener(platform::HttpLoader::IO_ERROR, this, &Feed::onFailed);
}

void Feed::onFailed(platform::Event&)
{
    stopListening();
    platform::trace("Warning: Remote XML not loaded");
}

void Feed::onLoaded(platform::Event&)
{
    stopListening();
    FeedState& s = feed();
    // Must be set before the loop below, since loadImage reads its address from this document
    // through getValue.
    s.xml = platform::XmlDocument::parse(loader->data());
    if (!s.xml) {
        platform::trace("Warning: Remote XML not loaded");
        return;
    }
    // With no container the images only load and enter the cache, so listeners of "complete"
    // already find them there.
    for (const std::string& key : s.precache)
        Tandrel::loadImage(nullptr, key);
    dispatchEvent(platform::Event(std::string(platform::Event::COMPLETE)));
}

} // namespace

platform::EventDispatcher* Tandrel::dispatcher() { return feed().instance.get(); }

void Tandrel::init(std::string_view andUrl, std::string_view iosUrl, std::string_view,
                   std::vector<std::string> precache)
{
    FeedState& s = feed();
    if (s.instance)
        return;
    s.instance = platform::make<Feed>();
    s.precache = std::move(precache);
    Feed& f = *s.instance;
    f.loader = platform::make<platform::HttpLoader>();
    // Both listeners are in place before load is called, so no answer can slip past them.
    f.loader->addEventListener(platform::Event::COMPLETE, &f, &Feed::onLoaded);
    f.loader->addEventListener(platform::HttpLoader::IO_ERROR, &f, &Feed::onFailed);
    platform::HttpRequest request;
    request.url = std::string(Utils::isIOS() ? iosUrl : andUrl);
    request.maxBytes = settings::FEED_MAX_BYTES;
    request.timeLimitMs = settings::FEED_TIME_LIMIT_MS;
    f.loader->load(std::move(request));
}

bool Tandrel::initialized() { return feed().xml.has_value(); }

// Gives none while there is no document, an empty string when the trimmed text is not an openable
// link, and otherwise that text. The check matters because the text comes from a remote server.
std::optional<std::string> Tandrel::getValue(std::string_view key)
{
    const FeedState& s = feed();
    if (!s.xml)
        return std::nullopt;
    std::string value = trimmed(s.xml->childText(key));
    return platform::LinkOpener::openable(value) ? value : std::string();
}

platform::Ref<platform::HttpImage> Tandrel::loadImage(platform::DisplayObjectContainer* container,
                                                      std::string_view value, platform::Point loc)
{
    FeedState& s = feed();
    auto found = s.imgRefs.find(value);
    if (found == s.imgRefs.end()) {
        found = s.imgRefs.emplace(std::string(value), platform::make<platform::HttpImage>()).first;
        found->second->load(getValue(value).value_or(""));
    }
    platform::HttpImage& image = found->second;
    // The image is shared by every caller with this key, so a later call moves it to the new place
    // instead of making a second one.
    image.setX(loc.x);
    image.setY(loc.y);
    if (container)
        container->addChild(image);
    return found->second;
}

platform::Ref<LinkButton> Tandrel::createLinkButton(platform::DisplayObjectContainer& container,
                                                    platform::DisplayObject& img, std::string_view value,
                                                    platform::Point loc)
{
    FeedState& s = feed();
    // The same link can have several buttons, one per image name: value "more" with image "icon"
    // gives "more,icon". On a hit the existing button returns as it is, and container, img and loc
    // go unused.
    std::string key = std::string(value) + "," + img.name();
    if (auto found = s.buttons.find(key); found != s.buttons.end())
        return found->second;
    auto button = platform::make<LinkButton>(std::string(value));
    s.buttons.emplace(key, button);
    button->setX(loc.x);
    button->setY(loc.y);
    button->addChild(img);
    container.addChild(*button);
    return button;
}

} // namespace com::quorvane::utils
