#pragma once
// The in-game menu's more-games panel: the same offer and rating page as the final screen; its
// close button goes back to the game.

#include "game/screens/FinalScreenBase.h"

namespace Runequay {

class Moregamesscreen : public FinalScreenBase {
    PLATFORM_CLASS()
public:
    Moregamesscreen();

private:
    void onAddedToStage(platform::Event& e);
    void closeClicked() override;
    void clickSound() override;
};

} // namespace Runequay
