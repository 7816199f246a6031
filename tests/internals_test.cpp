// The scan's own parts: the word arithmetic on its own, for words of 4 and 8
// characters whatever the width of this build's words, with every pair of
// byte values and every k; and the geometry that the other tests lay lists
// against, held to the scan's constants.

// The scan's source, its exported function under a name of this file's own.
#define iniElementCount iniElementCountOfTheInternalsTest
#include "../src/iniElementCount.cpp"
#undef iniElementCount

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "support/geometry.h"

namespace {

static_assert(widestChunk == std::max(vectorSize, Words::size), "the tests' widest chunk is the scan's");
static_assert(largestBlock ==
                  std::max(blockChunksOf(vectorSize) * vectorSize, blockChunksOf(Words::size) * Words::size),
              "the tests' largest block is the scan's");

template <typename W>
W wordOf(const unsigned char *bytes)
{
    W word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

template <typename W>
unsigned char byteOf(W word, std::size_t lane)
{
    unsigned char bytes[sizeof(W)];
    std::memcpy(bytes, &word, sizeof word);
    return bytes[lane];
}

template <typename W>
class WordArithmeticTest : public testing::Test {
};
using WordTypes = testing::Types<std::uint32_t, std::uint64_t>;
TYPED_TEST_SUITE(WordArithmeticTest, WordTypes, );

// Each byte of the word against each byte of the pattern, in every lane, with
// the other lanes equal to the pattern or differing from it in every bit, so
// that a carry into or out of a lane shows.
TYPED_TEST(WordArithmeticTest, DifferingMarksEachLaneOnItsOwn)
{
    using Arithmetic = WordArithmetic<TypeParam>;
    constexpr std::size_t size = sizeof(TypeParam);
    int wrong = 0;
    for (int p = 0; p < 256; ++p) {
        const auto patternByte = static_cast<unsigned char>(p);
        const TypeParam pattern = Arithmetic::ones * patternByte;
        for (int a = 0; a < 256; ++a) {
            for (const unsigned char others : {patternByte, static_cast<unsigned char>(~patternByte)}) {
                for (std::size_t lane = 0; lane < size; ++lane) {
                    unsigned char bytes[size];
                    std::memset(bytes, others, size);
                    bytes[lane] = static_cast<unsigned char>(a);
                    const TypeParam marks = Arithmetic::differing(wordOf<TypeParam>(bytes), pattern);
                    for (std::size_t i = 0; i < size; ++i) {
                        const int expected = bytes[i] != patternByte ? 1 : 0;
                        if (byteOf(marks, i) != expected && ++wrong <= 5) {
                            ADD_FAILURE() << "byte " << a << " in lane " << lane << " among " << int(others)
                                          << ", pattern " << p << ": lane " << i << " marked " << int(byteOf(marks, i));
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Every tally in every lane alone, and every pair of tallies in two lanes
// whose sum stays below 256.
TYPED_TEST(WordArithmeticTest, SumOfAddsTheBytes)
{
    using Arithmetic = WordArithmetic<TypeParam>;
    constexpr std::size_t size = sizeof(TypeParam);
    int wrong = 0;
    for (std::size_t first = 0; first < size; ++first) {
        for (std::size_t second = first; second < size; ++second) {
            for (int a = 0; a < 256; ++a) {
                for (int b = 0; a + b < 256; ++b) {
                    unsigned char bytes[size] = {};
                    bytes[first] = static_cast<unsigned char>(a);
                    bytes[second] = static_cast<unsigned char>(first == second ? a : b);
                    const int expected = first == second ? a : a + b;
                    const int32_t got = Arithmetic::sumOf(wordOf<TypeParam>(bytes));
                    if (got != expected && ++wrong <= 5) {
                        ADD_FAILURE() << a << " in lane " << first << ", " << b << " in lane " << second << ": sum "
                                      << got;
                    }
                    if (first == second) {
                        break;
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The last k bytes as the word lies in memory, for every k below its width.
TYPED_TEST(WordArithmeticTest, LastBytesAreTheLastInMemory)
{
    using Arithmetic = WordArithmetic<TypeParam>;
    constexpr std::size_t size = sizeof(TypeParam);
    for (std::size_t k = 0; k < size; ++k) {
        const TypeParam mask = Arithmetic::lastBytes(k);
        for (std::size_t i = 0; i < size; ++i) {
            EXPECT_EQ(byteOf(mask, i), i >= size - k ? 1 : 0) << "k " << k << ", byte " << i;
        }
    }
}

}  // namespace
