#pragma once
// A level room with weather falling over its background: two GPU particle systems of rain or
// snow, made each time the room comes into the view and removed by id when it leaves. The
// weather has no part in the riddle.

#include "game/rooms/LevelRoom.h"

namespace Runequay {

class WeatherRoom : public LevelRoom {
    PLATFORM_CLASS()
public:
    /// The row's side content must be rain or snow.
    explicit WeatherRoom(const LevelRow& row);

private:
    void onLoaded(platform::Event& e);
    void onUnloaded(platform::Event& e);
    void onDestroy(platform::Event& e);

    bool _snow;
};

} // namespace Runequay
