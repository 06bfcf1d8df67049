/*
 * Registers the controller and looks up three static methods by string, because a renamed method
 * would still compile and fail only when the name is looked up at run time.
 */
#include "services/VersionController.h"

#include "platform/core/Class.h"

#include <gtest/gtest.h>

// The engine's splash reaches the portal controller only by name.
TEST(VersionControllerClassTest, TheSplashsOperationsAreFoundByName)
{
    com::quorvane::utils::VersionController::registerClass();
    const platform::Class* c = platform::ClassRegistry::global().find("com.quorvane.utils::VersionController");
    ASSERT_NE(c, nullptr);
    for (const char* name : {"link", "logMetric", "sponsorLink"})
        EXPECT_NE(c->findStaticMethod(name), nullptr) << name;
}
