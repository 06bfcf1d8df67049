#include "game/tutorial/TutorialClasses.h"

#include "game/tutorial/TutorialKeypad.h"
#include "game/tutorial/TutorialRoom.h"

#include <memory>

namespace Runequay {

namespace {

/// An entry under the class's own name whose instances are of that class.
template <class T> void registerRemovable()
{
    platform::ClassRegistry& registry = platform::ClassRegistry::global();
    const platform::Class& own = T::staticClass();
    if (!registry.find(own.name()))
        registry.add(std::make_unique<platform::Class>(own.name(), &own, platform::factoryFor<T>()));
}

} // namespace

void registerTutorialClasses()
{
    registerRemovable<TutorialRoom>();
    registerRemovable<TutorialKeypad>();
}

} // namespace Runequay
