#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <system_error>
#include <unistd.h>

namespace velmarine::test {

namespace {

std::string uniqueName()
{
    static std::atomic<unsigned> counter{0};
    std::string name = "velmarine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    }
    for (char& c : name) {
        if (c == '/' || c == ' ') {
            c = '_';
        }
    }
    return name;
}

}  // namespace

TempDir::TempDir() : path_(std::filesystem::temp_directory_path() / uniqueName())
{
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Tests may have taken permissions away to provoke errors; give them back so the tree can go.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace velmarine::test
