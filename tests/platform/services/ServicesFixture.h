#pragma once
// A headless phone whose storage outlives a restart, and a recorder of the events it hears.

#include "platform/core/EventDispatcher.h"
#include "platform/runtime/Fixture.h"
#include "platform/runtime/Platform.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace platform::testing {

class Phone {
public:
    /// `assets`: the test graphics unless another application directory is named.
    explicit Phone(DeviceKind kind, std::string assets = {})
        : assets(std::move(assets)),
          dir(std::filesystem::temp_directory_path() / ("rq-services-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(dir);
        start(kind);
    }
    ~Phone()
    {
        platform.reset();
        std::filesystem::remove_all(dir);
    }
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    /// Ends the run and starts a new one on the same storage.
    void start(DeviceKind kind)
    {
        platform.reset();
        Options o = fixtureOptions();
        o.device = kind;
        o.dataDir = dir.string();
        if (!assets.empty())
            o.assetsDir = assets;
        platform = std::make_unique<Platform>(o, Platform::Screen::Headless);
        platform->loop().setRethrow(true);
    }
    void advance(double ms) { platform->advance(ms); }

    std::string assets;
    std::filesystem::path dir;
    std::unique_ptr<Platform> platform;
};

/// The first object of that instance name at any depth below `root`, or null.
inline DisplayObject* findNamed(DisplayObject& root, std::string_view name)
{
    if (root.name() == name)
        return &root;
    auto* container = dynamic_cast<DisplayObjectContainer*>(&root);
    for (std::size_t i = 0; container && i < container->numChildren(); ++i)
        if (DisplayObject* found = findNamed(container->getChildAt(i), name))
            return found;
    return nullptr;
}

/// Keeps the types of the events it hears, in order.
class Recorder : public Object {
public:
    void hear(Event& e) { heard.push_back(e.type()); }
    void listen(EventDispatcher& d, std::initializer_list<std::string_view> types)
    {
        for (std::string_view t : types)
            d.addEventListener(t, this, &Recorder::hear);
    }
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

} // namespace platform::testing
