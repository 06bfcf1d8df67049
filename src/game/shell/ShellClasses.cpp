/*
 * Adds the shell's classes to the global registry in one call, which has to come before the first
 * lookup by name.
 */
#include "game/shell/ShellClasses.h"

#include "game/lang/English.h"
#include "game/shell/ExitWindow.h"
#include "game/shell/Menu.h"
#include "game/shell/MobileMain.h"
#include "game/shell/QuitWindow.h"
#include "game/shell/ResetWindow.h"

namespace Runequay {

void registerShellClasses()
{
    // A new shell class has to be entered here by hand.
    for (const platform::Class* c :
         {&langs::English::staticClass(), &ResetWindow::staticClass(), &FullWidthWindow::staticClass(),
          &ExitWindow::staticClass(), &QuitWindow::staticClass(), &Menu::staticClass(), &MobileMain::staticClass()})
        platform::ClassRegistry::global().addStatic(*c);
}

} // namespace Runequay
