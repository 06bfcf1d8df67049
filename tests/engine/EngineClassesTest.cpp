#include "engine/EngineClasses.h"

#include "platform/core/Class.h"

#include <gtest/gtest.h>

// Screens, saved states and stored references name classes by their qualified names.
TEST(EngineClasses, EveryPackageIsFoundByQualifiedName)
{
    com::quorvane::registerEngineClasses();
    for (const char* name :
         {"com.quorvane.display::Screen", "com.quorvane.display::Actor", "com.quorvane.utils::GraphicsDesignExtension",
          "com.quorvane.utils::FunctionReference", "com.quorvane.lexora::LangBase", "com.quorvane.ext::Settings"})
        EXPECT_NE(platform::ClassRegistry::global().find(name), nullptr) << name;
}
