/*
 * Fixture that gives a test an empty folder before it runs and deletes it afterwards. The path
 * joins process id, suite and test name, so tests running in parallel processes do not share a
 * folder. Set-up removes leftovers first, since process ids are reused.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("rq-io-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// The names in the folder, sorted.
    [[nodiscard]] std::vector<std::string> listing() const
    {
        std::vector<std::string> names;
        // Lists only the top level, in no promised order, hence the sort.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir;
};
