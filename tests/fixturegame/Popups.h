#pragma once
// The quay's six puzzles. Each closes itself once solved and tells the quay which it was.

#include "engine/SquareRotationMinigame/Part.h"
#include "engine/SquareRotationMinigame/SquareRotationGame.h"
#include "engine/SwitchPuzzleMinigame/Part.h"
#include "engine/SwitchPuzzleMinigame/SwitchPuzzleGame.h"
#include "engine/Ventora/events/HelperEvent.h"
#include "engine/Ventora/helpers/CoderNew.h"
#include "engine/Ventora/helpers/OrderPuzzleNew.h"
#include "engine/Ventora/helpers/Padlock.h"
#include "engine/WiresMinigame/Part.h"
#include "engine/WiresMinigame/Wire.h"
#include "engine/WiresMinigame/WiresGame.h"
#include "engine/display/EngineTimer.h"

#include <string>
#include <utility>

namespace fixturegame {

template <class Base> class Solvable : public Base {
public:
    template <class... Args>
    explicit Solvable(std::string name, Args&&... args) : Base(std::forward<Args>(args)...), _name(std::move(name))
    {
        this->addEventListener(com::quorvane::Ventora::events::HelperEvent::DONE, this, &Solvable::onDone);
    }

private:
    void onDone(platform::Event&)
    {
        this->invokeCurrentScreen("solved", {platform::Value(_name)});
        this->closePopup();
    }

    std::string _name;
};

/// Keys 0 to 9 and a display; the word is 2468.
class Keypad : public Solvable<com::quorvane::Ventora::helpers::CoderNew> {
    PLATFORM_CLASS()
public:
    Keypad();
};

/// Three wheels of digits; the combination is 407.
class Lock : public Solvable<com::quorvane::Ventora::helpers::Padlock> {
    PLATFORM_CLASS()
public:
    Lock();
};

/// Three buttons of three frames that must show 2, 3 and 1.
class Order : public Solvable<com::quorvane::Ventora::helpers::OrderPuzzleNew> {
    PLATFORM_CLASS()
public:
    Order();
};

/// The harbour picture cut into four pieces, shuffled.
class Swap : public Solvable<com::quorvane::SwitchPuzzleMinigame::SwitchPuzzleGame> {
    PLATFORM_CLASS()
public:
    Swap();
};

/// The harbour picture in four pieces, each turned.
class Rotation : public Solvable<com::quorvane::SquareRotationMinigame::SquareRotationGame> {
    PLATFORM_CLASS()
public:
    Rotation();
};

/// Six plugs, two wires: plug 0 belongs with plug 1 and plug 2 with plug 3.
class Wires : public Solvable<com::quorvane::WiresMinigame::WiresGame> {
    PLATFORM_CLASS()
public:
    Wires();
    static const platform::Class& plug(int i);
};

/// The common popup frame, spanning the design size, with its close button.
const platform::Class& frameGraphic();

} // namespace fixturegame
