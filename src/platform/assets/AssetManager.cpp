/*
 * Loads files on worker threads and keeps the results by kind and name. loadQueue turns the queued
 * paths into a batch, loadFile posts a job per file, and each job reads and decodes, then delivers
 * to arrived on the game thread, which makes, stores and counts the asset. When the count reaches
 * the batch's total, completion is scheduled for a later turn. Batches and assets are touched on
 * the game thread alone; workers get copies, a shared list of factories and the flag that the
 * destructor clears.
 */
#include "platform/assets/AssetManager.h"

#include "platform/assets/DataFactory.h"
#include "platform/assets/PictureFactory.h"
#include "platform/assets/SoundFactory.h"
#include "platform/core/Trace.h"
#include "platform/io/Files.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

struct AssetManager::Batch {
    Callbacks callbacks;
    Weak<Object> owner;
    bool hasOwner = false;
    std::size_t total = 0;
    std::size_t done = 0;

    // hasOwner tells a load without an owner, which is always heard, from one whose owner has
    // died.
    [[nodiscard]] bool listening() const { return !hasOwner || owner.alive(); }
    void complete() const
    {
        if (listening() && callbacks.onComplete)
            callbacks.onComplete();
    }
};

namespace {

std::string lowerExtension(const fs::path& p)
{
    std::string ext = p.extension().string();
    if (!ext.empty())
        ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Assets come from the application directory only.
bool staysInside(const fs::path& relative)
{
    // An absolute path would replace the root when joined to it, and an empty one would name the
    // root itself.
    if (relative.empty() || relative.is_absolute())
        return false;
    // Whole parts are compared: "bgs/../a.png" is refused although it ends up inside, while
    // "a..b.png" passes.
    return std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
}

} // namespace

AssetManager::AssetManager(Loop& loop, fs::path root, int workers)
    : _loop(loop), _root(std::move(root)), _workers(workers, &PictureFactory::endThread)
{
    // The data factory accepts anything, so it must stay below the others. Pictures are registered
    // after sounds and so are asked before them.
    registerFactory(std::make_shared<DataFactory>(), INT_MIN);
    registerFactory(std::make_shared<SoundFactory>(), 0);
    registerFactory(std::make_shared<PictureFactory>(), 0);
}

// Jobs not yet begun see the flag and skip their file, so the workers end sooner.
AssetManager::~AssetManager() { _open->store(false); }

void AssetManager::registerFactory(std::shared_ptr<const AssetFactory> factory, int priority)
{
    // The new entry goes before the first one of equal or lower priority: with 0, 0 and INT_MIN in
    // the list, a new 0 lands in front and a new -1 lands third.
    auto at =
        std::find_if(_factories.begin(), _factories.end(), [&](const Ranked& r) { return r.priority <= priority; });
    _factories.insert(at, Ranked{std::move(factory), priority});
}

std::string AssetManager::nameOf(const fs::path& path) { return path.stem().string(); }

void AssetManager::enqueue(std::string relativePath) { _queue.push_back(std::move(relativePath)); }

std::vector<std::string> AssetManager::expand(const std::string& relativePath) const
{
    fs::path full = _root / relativePath;
    std::error_code ec;
    // A refused path is handed back too, so that it fails in loadFile and is reported instead of
    // vanishing.
    if (!staysInside(relativePath) || !fs::is_directory(full, ec))
        return {relativePath};
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(full, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec))
            files.push_back(fs::relative(it->path(), _root, ec).generic_string());
    }
    // Directories list their entries in no fixed order; sorting makes the order in which files are
    // posted repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void AssetManager::loadQueue(Callbacks callbacks, Object* owner)
{
    auto batch = std::make_unique<Batch>();
    batch->callbacks = std::move(callbacks);
    batch->owner = Weak<Object>(owner);
    batch->hasOwner = owner != nullptr;
    std::vector<std::string> files;
    for (const std::string& path : std::exchange(_queue, {})) {
        std::vector<std::string> below = expand(path);
        files.insert(files.end(), below.begin(), below.end());
    }
    batch->total = files.size();
    // An empty load has no file whose arrival could finish it, so its completion is scheduled
    // here.
    if (files.empty()) {
        std::shared_ptr<const Batch> empty = std::move(batch);
        _loop.schedule(0, this, [empty] { empty->complete(); });
        return;
    }
    BatchId id = ++_lastBatch;
    _batches.emplace(id, std::move(batch));
    auto factories = std::make_shared<Factories>(); // as they stand when the load begins
    for (const Ranked& r : _factories)
        factories->push_back(r.factory);
    for (const std::string& f : files)
        loadFile(id, factories, f);
}

void AssetManager::loadFile(BatchId batch, std::shared_ptr<const Factories> factories, const std::string& relativePath)
{
    Loop::TimerId slot = _loop.expectFromWorker(this);
    fs::path full = _root / relativePath;
    Loop* loop = &_loop;
    _workers.post([this, loop, slot, batch, factories, relativePath, full, open = _open] {
        std::string type, error;
        AssetFactory::Finish finish;
        // A std::exception inside the job becomes an error text, so the job still delivers. A file
        // that never arrived would keep its batch from completing.
        try {
            if (!*open)
                throw std::runtime_error("the asset manager has gone");
            if (!staysInside(relativePath))
                throw std::runtime_error("not a path inside the application directory");
            FileContents read = readFile(full);
            if (read.missing())
                throw std::runtime_error("no such file");
            if (!read.ok())
                throw std::runtime_error(read.error);
            std::string ext = lowerExtension(full);
            // The first factory to accept decides. If its decode throws, no other is tried, so a
            // damaged picture is reported and not kept as plain data.
            for (const auto& f : *factories) {
                if (f->canHandle(ext, *read.bytes)) {
                    type = f->type();
                    finish = f->decode(std::move(*read.bytes), full.filename().string());
                    break;
                }
            }
            if (!finish)
                throw std::runtime_error("no factory takes this file");
        } catch (const std::exception& e) {
            error = e.what();
        }
        loop->deliverFromWorker(slot, [this, batch, relativePath, type, finish, error] {
            if (_latency <= 0) {
                arrived(batch, relativePath, type, finish, error);
                return;
            }
            _loop.schedule(_latency, this, [this, batch, relativePath, type, finish, error] {
                arrived(batch, relativePath, type, finish, error);
            });
        });
    });
}

void AssetManager::arrived(BatchId id, const std::string& path, std::string_view type,
                           const AssetFactory::Finish& finish, std::string error)
{
    auto found = _batches.find(id);
    if (found == _batches.end())
        return;
    Batch* batch = found->second.get();
    if (error.empty()) {
        try {
            store(type, path, finish());
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    ++batch->done;
    // The handlers below may start other loads: keep this batch's state out of the table first.
    std::shared_ptr<const Batch> kept;
    if (batch->done == batch->total) {
        // batch stays usable after the erase because kept now owns it. Completion waits for
        // another turn and so follows this file's own onError and onProgress.
        kept = std::move(found->second);
        _batches.erase(found);
        _loop.schedule(0, this, [kept] { kept->complete(); });
    }
    // With the owner dead the file has still been stored and counted, but its error is not even
    // traced.
    if (!batch->listening())
        return;
    const Callbacks& c = batch->callbacks;
    // The second of four files gives 0.5, whether it loaded or failed.
    double share = double(batch->done) / double(batch->total);
    if (!error.empty()) {
        if (c.onError)
            c.onError(path + ": " + error, path);
        else
            trace("Error: asset " + path + ": " + error);
    }
    if (c.onProgress)
        c.onProgress(share);
}

void AssetManager::store(std::string_view type, const std::string& path, Ref<Object> asset)
{
    auto& kind = _assets[std::string(type)];
    std::string name = nameOf(path);
    // "a/x.png" and "b/x.jpg" share one place here, and the later arrival wins. A sound named x is
    // kept apart, under its own kind.
    auto [it, added] = kind.insert_or_assign(name, asset);
    if (!added)
        trace("Warning: asset " + path + " replaces an earlier " + std::string(type) + " named " + name);
}

RefPtr<Object> AssetManager::get(std::string_view type, std::string_view name) const
{
    auto kind = _assets.find(type);
    if (kind == _assets.end())
        return nullptr;
    auto it = kind->second.find(name);
    return it == kind->second.end() ? RefPtr<Object>() : RefPtr<Object>(it->second);
}

RefPtr<BitmapData> AssetManager::bitmapData(std::string_view name) const
{
    return RefPtr<BitmapData>(dynamic_cast<BitmapData*>(get(PictureFactory::TYPE, name).get()));
}

RefPtr<Sound> AssetManager::sound(std::string_view name) const
{
    return RefPtr<Sound>(dynamic_cast<Sound*>(get(SoundFactory::TYPE, name).get()));
}

RefPtr<FileData> AssetManager::data(std::string_view name) const
{
    return RefPtr<FileData>(dynamic_cast<FileData*>(get(DataFactory::TYPE, name).get()));
}

std::vector<std::string> AssetManager::names(std::string_view type) const
{
    std::vector<std::string> out;
    if (auto kind = _assets.find(type); kind != _assets.end())
        for (const auto& [name, asset] : kind->second)
            out.push_back(name);
    return out;
}

bool AssetManager::remove(std::string_view type, std::string_view name, bool dispose)
{
    auto kind = _assets.find(type);
    if (kind == _assets.end())
        return false;
    auto it = kind->second.find(name);
    if (it == kind->second.end())
        return false;
    // This reference keeps the asset alive past the erase. dispose acts on the object itself, so
    // others still holding the picture lose its pixels as well.
    Ref<Object> asset = it->second;
    kind->second.erase(it);
    if (dispose)
        if (auto* picture = dynamic_cast<BitmapData*>(&asset.get()))
            picture->dispose();
    return true;
}

} // namespace platform
