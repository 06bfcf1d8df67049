/*
 * Keeps one asset store in the platform's state and passes queueing, loading, lookup and removal
 * on to a platform AssetManager. init has to come first, as it chooses the manager and base folder
 * that the other calls share. Paths then go through enqueuePaths, loadQueue starts the load, and
 * the getters find results by type and name. Before init, calls that change the store throw, while
 * getAsset and wasQueued answer null or false.
 */
#include "engine/utils/AssetManagerWrapper.h"

#include "platform/assets/AssetManager.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace com::quorvane::utils {

namespace fs = std::filesystem;

namespace {

struct StoreState {
    // Null until init has run, which marks the store as not ready. Afterwards it points to the
    // platform's shared manager or to own.
    platform::AssetManager* manager = nullptr;
    // Only when the store reads another directory than the application's.
    platform::RefPtr<platform::AssetManager> own;
    fs::path base;
    std::vector<std::string> queued;
    bool verbose = false;
};

// Always made: the platform's stateIfAny uses a key of its own, so it never finds it.
StoreState* store() { return &platform::Platform::current().state<StoreState>(); }

StoreState& initializedStore()
{
    StoreState* s = store();
    if (!s || !s->manager)
        throw std::logic_error("AssetManagerWrapper hasn't been initialized, call 'AssetManagerWrapper.init()' first");
    return *s;
}

std::string nameOfPath(const std::string& path) { return platform::AssetManager::nameOf(path); }

// Used when loadQueue gets no error handler. The full path under base is traced too, so that a
// wrong base folder shows in the log.
void defaultLoadError(const std::string& error, const std::string& reference)
{
    platform::trace("AssetManagerWrapper.loadQueueError ERROR");
    const StoreState& s = initializedStore();
    platform::trace(error + " " + reference + " " + nameOfPath(reference) + " " + (s.base / reference).string());
}

} // namespace

void AssetManagerWrapper::init(const fs::path& dir, bool verbose)
{
    auto& platformNow = platform::Platform::current();
    StoreState& s = platformNow.state<StoreState>();
    if (s.manager)
        return;
    platform::AssetManager& shared = platformNow.assets();
    s.base = dir.empty() ? shared.root() : dir;
    // Paths compare by their text, so the same folder spelled another way, such as assets and
    // ./assets, counts as another directory and gets its own manager.
    if (dir.empty() || fs::path(dir) == shared.root()) {
        s.manager = &shared;
    } else {
        s.own = platform::make<platform::AssetManager>(platformNow.loop(), s.base);
        s.manager = s.own.get();
    }
    s.verbose = verbose;
    s.queued.clear();
}

bool AssetManagerWrapper::initialized()
{
    StoreState* s = store();
    return s && s->manager;
}

platform::AssetManager& AssetManagerWrapper::manager() { return *initializedStore().manager; }

void AssetManagerWrapper::registerFactory(std::shared_ptr<const platform::AssetFactory> factory, int priority)
{
    manager().registerFactory(std::move(factory), priority);
}

void AssetManagerWrapper::enqueuePaths(const std::vector<std::string>& paths)
{
    StoreState& s = initializedStore();
    std::vector<std::string> accepted;
    for (const std::string& path : paths) {
        // A path is listed as soon as it is accepted, so a repeat within one call is caught too:
        // a.png, b.png, a.png on an empty list queues two paths.
        if (std::find(s.queued.begin(), s.queued.end(), path) != s.queued.end())
            continue;
        s.queued.push_back(path);
        accepted.push_back(path);
    }
    for (std::string& path : accepted) {
        if (s.verbose)
            platform::trace("AssetManagerWrapper: queued " + path);
        s.manager->enqueue(std::move(path));
    }
}

void AssetManagerWrapper::loadQueue(OnComplete onComplete, OnError onError, OnProgress onProgress)
{
    StoreState& s = initializedStore();
    platform::AssetManager::Callbacks callbacks;
    // Copied, so that the completion callback needs no reference to the store when it runs.
    bool verbose = s.verbose;
    callbacks.onComplete = [onComplete = std::move(onComplete), verbose] {
        if (verbose)
            platform::trace("AssetManagerWrapper: load complete");
        if (onComplete)
            onComplete();
    };
    callbacks.onError = onError ? std::move(onError) : OnError(&defaultLoadError);
    callbacks.onProgress = std::move(onProgress);
    s.manager->loadQueue(std::move(callbacks));
}

platform::RefPtr<platform::Object> AssetManagerWrapper::getAsset(std::string_view type, std::string_view name,
                                                                 bool /*recursive*/)
{
    StoreState* s = store();
    if (!s || !s->manager)
        return nullptr;
    return s->manager->get(type, name);
}

platform::RefPtr<platform::Sound> AssetManagerWrapper::getSound(std::string_view name, bool recursive)
{
    // The temporary from getAsset lives until the end of the full expression, so the asset is
    // still held when the new RefPtr takes it. An asset of another class casts to null.
    return platform::RefPtr<platform::Sound>(dynamic_cast<platform::Sound*>(getAsset("sound", name, recursive).get()));
}

platform::RefPtr<platform::BitmapData> AssetManagerWrapper::getBitmapData(std::string_view name, bool recursive)
{
    return platform::RefPtr<platform::BitmapData>(
        dynamic_cast<platform::BitmapData*>(getAsset("bitmapData", name, recursive).get()));
}

void AssetManagerWrapper::removeAsset(std::string_view assetType, std::string_view name, bool dispose)
{
    StoreState& s = initializedStore();
    // enqueuePaths skips paths that are still listed, so without this the path could not be queued
    // again.
    std::erase_if(s.queued, [&](const std::string& path) { return nameOfPath(path) == name; });
    s.manager->remove(assetType, name, dispose);
}

void AssetManagerWrapper::removeBitmapData(std::string_view name, bool dispose)
{
    removeAsset("bitmapData", name, dispose);
}

// This is the live list, which enqueuePaths and removeAsset change, so iterators must not be kept
// across them.
const std::vector<std::string>& AssetManagerWrapper::queuedPaths() { return initializedStore().queued; }

const fs::path& AssetManagerWrapper::baseDirectory() { return initializedStore().base; }

bool AssetManagerWrapper::wasQueued(std::string_view name)
{
    StoreState* s = store();
    if (!s || !s->manager)
        return false;
    for (const std::string& path : s->queued) {
        if (nameOfPath(path) == name)
            return true;
        // With an error code, a missing folder doesn't throw and the search moves on to the next
        // path. If the folder img is queued, hero is found through img/units/hero.png. The disk is
        // read on each call.
        std::error_code ec;
        fs::path full = s->base / path;
        if (!fs::is_directory(full, ec))
            continue;
        for (auto it = fs::recursive_directory_iterator(full, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().stem().string() == name)
                return true;
    }
    return false;
}

} // namespace com::quorvane::utils
