// A short spell of the monkey on each device. `./run fuzz` plays a long one through the same test:
// RQ_MONKEY_ACTIONS sets the actions per device, RQ_MONKEY_SEED the first seed.

#include "Monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

uint64_t fromEnvironment(const char* name, uint64_t otherwise)
{
    const char* text = std::getenv(name);
    return text && *text ? std::stoull(text) : otherwise;
}

TEST(Monkey, PlaysEachDeviceWithoutFault)
{
    const uint64_t actions = fromEnvironment("RQ_MONKEY_ACTIONS", 250);
    const uint64_t seed = fromEnvironment("RQ_MONKEY_SEED", 20261230);
    for (platform::DeviceKind device :
         {platform::DeviceKind::Android, platform::DeviceKind::Ios, platform::DeviceKind::Desktop}) {
        monkey::Spell spell;
        spell.seed = seed + static_cast<uint64_t>(device);
        spell.device = device;
        spell.actions = actions;
        spell.storage =
            fs::temp_directory_path() / ("runequay-monkey-" + std::string(platform::deviceKindName(device)));
        spell.assets = fs::path(RQ_FONTS_DIR).parent_path();
        if (std::getenv("RQ_MONKEY_ECHO"))
            spell.echo = &std::cout;
        try {
            monkey::Monkey monkey(spell);
            monkey.run();
            std::cout << platform::deviceKindName(device) << ": " << actions << " actions, as far as level "
                      << monkey.deepest() << "\n";
        } catch (const monkey::Fault& fault) {
            ADD_FAILURE() << fault.what() << "\nRepeat with RQ_MONKEY_SEED=" << seed;
        }
    }
}

} // namespace
