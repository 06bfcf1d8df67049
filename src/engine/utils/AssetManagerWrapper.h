#pragma once
// The process-wide store of pictures and sounds beside the application. Each relative path is
// read at most once per run; assets are found by file name without folder and extension.

#include "platform/assets/AssetFactory.h"
#include "platform/audio/Sound.h"
#include "platform/core/Object.h"
#include "platform/display/BitmapData.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AssetManager;
}

namespace com::quorvane::utils {

class AssetManagerWrapper {
public:
    using OnComplete = std::function<void()>;
    /// The error text and the asset's reference (its queued path).
    using OnError = std::function<void(const std::string& error, const std::string& reference)>;
    using OnProgress = std::function<void(double progress)>;

    AssetManagerWrapper() = delete;

    /// The first call sets the store up over `dir` (empty: the application directory); later
    /// calls do nothing.
    static void init(const std::filesystem::path& dir = {}, bool verbose = false);
    [[nodiscard]] static bool initialized();
    /// Higher priorities are asked first; the built-in picture handling ranks at 0.
    static void registerFactory(std::shared_ptr<const platform::AssetFactory> factory, int priority = 0);

    /// Queues files or folders by relative path, each path once per run.
    template <class... Paths> static void enqueue(const Paths&... paths) { enqueuePaths({std::string(paths)...}); }
    static void enqueuePaths(const std::vector<std::string>& paths);
    /// Loads everything queued until now; onComplete follows every file, also when none was queued.
    static void loadQueue(OnComplete onComplete, OnError onError = {}, OnProgress onProgress = {});

    /// Null when there is none, or before `init`. The store nests no managers, so `recursive`
    /// changes nothing.
    [[nodiscard]] static platform::RefPtr<platform::Object> getAsset(std::string_view type, std::string_view name,
                                                                     bool recursive = true);
    [[nodiscard]] static platform::RefPtr<platform::Sound> getSound(std::string_view name, bool recursive = true);
    [[nodiscard]] static platform::RefPtr<platform::BitmapData> getBitmapData(std::string_view name,
                                                                              bool recursive = true);
    /// Forgets the asset and the path it came from, so that the path can be loaded again.
    static void removeAsset(std::string_view assetType, std::string_view name, bool dispose = true);
    static void removeBitmapData(std::string_view name, bool dispose = true);

    /// Every path accepted so far, in order.
    [[nodiscard]] static const std::vector<std::string>& queuedPaths();
    /// Whether an asset of that name has been queued this run: by a file path, or as a file in
    /// a queued folder. Tells "not arrived yet or failed" apart from "never asked for".
    [[nodiscard]] static bool wasQueued(std::string_view name);
    [[nodiscard]] static const std::filesystem::path& baseDirectory();

private:
    static platform::AssetManager& manager();
};

} // namespace com::quorvane::utils
