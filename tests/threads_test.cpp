// Many threads counting at once, on one shared text and on texts of their own.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "iniElementCount.h"

namespace {

TEST(Threads, CountAtOnceOnSharedAndOwnTexts)
{
    using namespace std::string_literals;
    const std::string shared = "red,green,blue,cyan,,magenta\0"s;
    const int threads = 16;
    const int rounds = 2000;
    std::atomic<int> wrong{0};

    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Thread t's own list, in the doubled form, has t + 1 separators.
            std::string own;
            for (int i = 0; i < t + 2; ++i) {
                own += "key" + std::to_string(i) + '\0';
            }
            own += '\0';
            for (int r = 0; r < rounds; ++r) {
                if (iniElementCount(shared.c_str(), ',', '\0') != 5) {
                    ++wrong;
                }
                if (iniElementCount(own.c_str(), '\0', '\0') != t + 1) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread &w : workers) {
        w.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
