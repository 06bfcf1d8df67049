#pragma once
// Files of the application directory, loaded by relative path and kept as assets under their
// kind and their name: the file name without folder and extension ("bgs/1_Level1.jpg" is
// "1_Level1"). Reading and decoding run on workers; everything the caller sees happens on
// later turns of the loop, which must outlive the manager.

#include "platform/assets/AssetFactory.h"
#include "platform/assets/FileData.h"
#include "platform/assets/WorkerPool.h"
#include "platform/audio/Sound.h"
#include "platform/core/Loop.h"
#include "platform/display/BitmapData.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetManager : public Object {
public:
    struct Callbacks {
        /// After every file of the load has been stored or reported.
        std::function<void()> onComplete;
        /// A file that could not be read or decoded: why, and its relative path. When absent,
        /// the failure is traced.
        std::function<void(const std::string& message, const std::string& path)> onError;
        /// The share of the load's files handled so far, after each one.
        std::function<void(double done)> onProgress;
    };

    /// Picture, sound and data factories come built in, in that order.
    AssetManager(Loop& loop, std::filesystem::path root, int workers = 2);
    ~AssetManager() override;

    [[nodiscard]] const std::filesystem::path& root() const noexcept { return _root; }
    /// Factories of a higher priority are asked first, and among equals the latest. The
    /// built-in picture and sound factories have priority 0, the data factory the lowest.
    void registerFactory(std::shared_ptr<const AssetFactory> factory, int priority = 0);

    /// Queues a file, or a folder for every file below it, by its path relative to the root.
    void enqueue(std::string relativePath);
    [[nodiscard]] std::size_t numQueued() const noexcept { return _queue.size(); }
    /// Loads and empties the queue. Each file is stored, or reported to onError, on a turn of
    /// its own; onComplete comes on a later turn, also for an empty queue. Loads overlap and
    /// each completes on its own. The callbacks are dropped once `owner`, when given, has died.
    void loadQueue(Callbacks callbacks = {}, Object* owner = nullptr);

    /// The asset of that kind and name, or null.
    [[nodiscard]] RefPtr<Object> get(std::string_view type, std::string_view name) const;
    [[nodiscard]] RefPtr<BitmapData> bitmapData(std::string_view name) const;
    [[nodiscard]] RefPtr<Sound> sound(std::string_view name) const;
    [[nodiscard]] RefPtr<FileData> data(std::string_view name) const;
    /// The names of every asset of a kind, sorted.
    [[nodiscard]] std::vector<std::string> names(std::string_view type) const;
    /// Forgets an asset and, when `dispose`, frees a picture's pixels. False when there was none.
    bool remove(std::string_view type, std::string_view name, bool dispose = true);

    /// For tests: each file read arrives this much later, as from a slow disk.
    void setLatency(double ms) noexcept { _latency = ms; }

    /// The name an asset gets from its path.
    [[nodiscard]] static std::string nameOf(const std::filesystem::path& path);

private:
    struct Batch;
    struct Ranked {
        std::shared_ptr<const AssetFactory> factory;
        int priority;
    };
    using Factories = std::vector<std::shared_ptr<const AssetFactory>>;
    using BatchId = uint64_t;

    /// Files below a queued path, sorted; a path that is no folder stands for itself.
    [[nodiscard]] std::vector<std::string> expand(const std::string& relativePath) const;
    void loadFile(BatchId batch, std::shared_ptr<const Factories> factories, const std::string& relativePath);
    void arrived(BatchId batch, const std::string& path, std::string_view type, const AssetFactory::Finish& finish,
                 std::string error);
    void store(std::string_view type, const std::string& path, Ref<Object> asset);

    Loop& _loop;
    std::filesystem::path _root;
    std::vector<Ranked> _factories;
    std::vector<std::string> _queue;
    // Loads under way, by id: workers carry the id only, since a batch holds game-thread objects.
    std::map<BatchId, std::unique_ptr<Batch>> _batches;
    BatchId _lastBatch = 0;
    double _latency = 0;
    std::map<std::string, std::map<std::string, Ref<Object>, std::less<>>, std::less<>> _assets;
    std::shared_ptr<std::atomic<bool>> _open = std::make_shared<std::atomic<bool>>(true);
    WorkerPool _workers; // last: joined before anything else goes
};

} // namespace platform
