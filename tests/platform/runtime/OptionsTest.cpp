/*
 * Feeds argument lists to the command-line parser and checks both forms of its result: an Options
 * value when the run should go on, or an int exit code when it should stop. The cases cover
 * defaults, given values, refused input and the two switches that print and leave. Where printed
 * text matters, the stream is captured around the call.
 */
#include "platform/runtime/Options.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {
ParsedOptions parse(std::vector<const char*> args)
{
    // The parser expects an argv-style array, so the program name goes in front: {"--help"} is
    // passed as two entries.
    args.insert(args.begin(), "runequay");
    return parseOptions(int(args.size()), args.data(), "1.0");
}
} // namespace

TEST(Options, DefaultsAndGivenValues)
{
    auto defaults = std::get<Options>(parse({}));
    EXPECT_EQ(defaults.device, DeviceKind::Android);
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_FALSE(defaults.seed);

    auto given = std::get<Options>(
        parse({"--device", "ios", "--size", "2400x1080", "--seed", "7", "--data-dir", "d", "--trace", "--offline"}));
    EXPECT_EQ(given.device, DeviceKind::Ios);
    EXPECT_EQ(given.width, 2400);
    EXPECT_EQ(given.height, 1080);
    EXPECT_EQ(given.seed, 7u);
    EXPECT_EQ(given.dataDir, "d");
    EXPECT_TRUE(given.trace);
    EXPECT_TRUE(given.offline);
}

TEST(Options, BadOptionsExitWithOneLine)
{
    // "100x100" has the same form as the accepted "2400x1080", so it is refused for its numbers,
    // not its syntax.
    for (auto args : std::vector<std::vector<const char*>>{
             {"--device", "phone"}, {"--size", "big"}, {"--size", "100x100"}, {"--bogus"}, {"--seed", "x"}}) {
        ::testing::internal::CaptureStderr();
        auto result = parse(args);
        std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(std::holds_alternative<int>(result)) << args[0];
        EXPECT_NE(std::get<int>(result), 0);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Searching backwards from position 0 can match only at the very start, so the prefix must
        // open the message.
        EXPECT_EQ(err.rfind("runequay: ", 0), 0u) << err;
    }
}

TEST(Options, HelpAndVersionExitCleanly)
{
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(std::get<int>(parse({"--help"})), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("--device"), std::string::npos);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(std::get<int>(parse({"--version"})), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "runequay 1.0\n");
}
