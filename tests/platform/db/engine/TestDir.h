// A fresh scratch directory in the build tree for one test.
#pragma once
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

inline std::string FreshTestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(PLX_BUILD_DIR) / "dbtest" /
                                (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
