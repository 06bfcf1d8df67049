/*
 * Enters the display classes into the global class registry in one pass. Each staticClass() call
 * yields a class object, whose address goes into a list that the loop hands on to addStatic. Code
 * that looks one of these classes up by name in that registry needs this call to have run before.
 */
#include "engine/display/DisplayClasses.h"

#include "engine/display/Actor.h"
#include "engine/display/CurrencyHud.h"
#include "engine/display/CutScene.h"
#include "engine/display/Effect.h"
#include "engine/display/Engine.h"
#include "engine/display/EngineTimer.h"
#include "engine/display/GameScreen.h"
#include "engine/display/Hover.h"
#include "engine/display/Hud.h"
#include "engine/display/Intro.h"
#include "engine/display/NavScreen.h"
#include "engine/display/ResetWindowBase.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenConnector.h"
#include "engine/display/SettingsScreen.h"
#include "engine/display/Shade.h"
#include "engine/display/Splash.h"
#include "engine/display/TextContainer.h"
#include "engine/display/TextExtend.h"
#include "engine/display/Tooltip.h"
#include "engine/display/View.h"

namespace com::quorvane::display {

void registerDisplayClasses()
{
    // Asking for a class also builds it where it is a function-local static:
    // CutScene::staticClass() has added its methods before it returns, so the registry receives it
    // complete. A display class left out of this list is not registered by this function, even if
    // its header is included above.
    for (const platform::Class* c : {&Screen::staticClass(),         &View::staticClass(),
                                     &Engine::staticClass(),         &GameScreen::staticClass(),
                                     &SettingsScreen::staticClass(), &Actor::staticClass(),
                                     &Hover::staticClass(),          &Hud::staticClass(),
                                     &CurrencyHud::staticClass(),    &ResetWindowBase::staticClass(),
                                     &TextExtend::staticClass(),     &TextContainer::staticClass(),
                                     &EngineTimer::staticClass(),    &Shade::staticClass(),
                                     &Effect::staticClass(),         &CutScene::staticClass(),
                                     &NavScreen::staticClass(),      &ScreenConnector::staticClass(),
                                     &Intro::staticClass(),          &Splash::staticClass(),
                                     &Tooltip::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace com::quorvane::display
