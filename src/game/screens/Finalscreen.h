#pragma once
// The end of the series, shown in place of a room once every level is solved. Its new-game
// button starts the series again from the tutorial, keeping the diamonds and the levels reached.

#include "game/screens/FinalScreenBase.h"

namespace Runequay {

class Finalscreen : public FinalScreenBase {
    PLATFORM_CLASS()
public:
    Finalscreen();

private:
    void onCreate(platform::Event& e);
    void closeClicked() override;
};

} // namespace Runequay
