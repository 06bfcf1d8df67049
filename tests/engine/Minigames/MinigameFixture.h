#pragma once
// What the minigame tests share: a picture whose areas each have a colour of their own, sound
// classes that count as playing while they last, a view on a headless stage to show a popup in,
// and a recorder of the popup's HelperEvents.

#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/View.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minigametest {

/// The colour of the picture's area at column c and row r of cells.
inline uint32_t areaColor(int c, int r)
{
    return 0xFF000000u | uint32_t(c * 40 + 20) << 16 | uint32_t(r * 40 + 20) << 8;
}

/// Registers "test::<name>": a sprite of cols by rows cells of w by h, each of its area colour.
inline const platform::Class& pictureClass(const std::string& name, int cols, int rows, double w, double h)
{
    return platform::ClassRegistry::global().add("test::" + name, &platform::Sprite::staticClass(),
                                                 [=](const platform::Class& self, const platform::Value*) {
                                                     auto sprite = platform::make<platform::Sprite>();
                                                     for (int r = 0; r < rows; ++r)
                                                         for (int c = 0; c < cols; ++c) {
                                                             sprite->graphics().beginFill(areaColor(c, r) & 0xFFFFFF);
                                                             sprite->graphics().drawRect(c * w, r * h, w, h);
                                                             sprite->graphics().endFill();
                                                         }
                                                     sprite->setObjectClass(self);
                                                     return platform::RefPtr<platform::Object>(sprite);
                                                 });
}

/// Registers "test::<name>": an embedded sound of 5 seconds.
inline const platform::Class& soundClass(const std::string& name)
{
    return platform::ClassRegistry::global().add(
        "test::" + name, &platform::objectClassInfo(), [](const platform::Class&, const platform::Value*) {
            platform::PcmData pcm;
            pcm.samples.assign(std::size_t(5 * platform::PcmData::SAMPLE_RATE), 100);
            return platform::RefPtr<platform::Object>(platform::make<platform::Sound>(std::move(pcm)));
        });
}

/// "type id" for every result the popup sends, in order.
struct Heard : platform::Object {
    std::vector<std::string> lines;

    void watch(platform::EventDispatcher& popup)
    {
        using com::quorvane::Ventora::events::HelperEvent;
        for (auto type : {HelperEvent::DONE, HelperEvent::LOSE, HelperEvent::CHANGE})
            popup.addEventListener(type, this, [this](platform::Event& e) {
                lines.push_back(e.type() + " " + static_cast<const HelperEvent&>(e).id().toText());
            });
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

template <platform::DeviceKind kind = platform::DeviceKind::Desktop> struct MinigameTestOn : ::testing::Test {
    static platform::Options options()
    {
        platform::Options o = platform::testing::fixtureOptions(1280, 800);
        o.device = kind;
        return o;
    }

    platform::Platform platform{options(), platform::Platform::Screen::Headless};
    platform::Ref<com::quorvane::display::View> view = platform::make<com::quorvane::display::View>();
    platform::Ref<Heard> heard = platform::make<Heard>();

    MinigameTestOn() { platform.stage().addChild(*view); }

    template <class T> T& show()
    {
        // Made first and heard from before it loads, for what its set-up reports.
        auto* made = dynamic_cast<T*>(&view->getScreen(&T::staticClass()));
        if (!made)
            throw std::runtime_error("the view makes no " + T::staticClass().textForm());
        heard->watch(*made);
        view->loadScreen(&T::staticClass());
        return *made;
    }
    void tap(const platform::DisplayObject& target) { platform::testing::tap(platform, target); }
    [[nodiscard]] std::size_t playing() { return platform.audio().playingCount(); }
    /// The screen's colour at a stage point.
    [[nodiscard]] uint32_t pixel(double x, double y) { return platform.screenshot()->getPixel32(int(x), int(y)); }
};
using MinigameTest = MinigameTestOn<>;

} // namespace minigametest
