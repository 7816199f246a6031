/*
 * An empty test that passes once GoogleTest compiles, links and runs.
 */
#include <gtest/gtest.h>

TEST(GoogleTest, Links) {}
