// The scan's own parts: the word arithmetic on its own, for words of 4 and 8
// characters whatever the width of this build's words, with every pair of
// byte values and every k; and the geometry that the other tests lay lists
// against, held to the scan's constants.

// The scan's source, its exported function under a name of this file's own.
#define iniElementCount iniElementCountOfTheInternalsTest
#include "../src/iniElementCount.cpp"  // NOLINT(bugprone-suspicious-include): the scan's internals
#undef iniElementCount

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "support/geometry.h"

namespace {

static_assert(widestChunk == std::max(vectorSize, Words::size), "the tests' widest chunk is the scan's");

// Whether the tests lay lists against blocks of `characters`: one of
// blockSizes, and no longer than largestBlock, which they take as the
// longest.
constexpr bool laidAgainst(std::size_t characters)
{
    bool laid = false;
    for (const std::size_t size : blockSizes) {
        laid = laid || size == characters;
    }
    return laid && characters <= largestBlock;
}
// This build's blocks, of each counting it has, in either form's steps.
template <typename Counting>
constexpr bool blocksLaidAgainst()
{
    return laidAgainst(blockChunks<Counting, delimitedStep<Counting>()>() * Counting::size) &&
           laidAgainst(blockChunks<Counting, doubledStep<Counting>()>() * Counting::size);
}
static_assert(blocksLaidAgainst<Words>(), "the tests lay lists against the word counting's blocks");
#if INIELEMENTCOUNT_VECTORS
static_assert(blocksLaidAgainst<Vectors>(), "the tests lay lists against the vector counting's blocks");
#endif

template <typename W>
unsigned char byteOf(W word, std::size_t lane)
{
    unsigned char bytes[sizeof(W)];
    std::memcpy(bytes, &word, sizeof word);
    return bytes[lane];
}

// The lanes in which `differing` marks the word of `bytes` wrongly against
// `pattern`, repeated from its byte `p`.
template <typename W>
std::size_t wronglyMarked(const unsigned char *bytes, unsigned char p)
{
    using Arithmetic = WordArithmetic<W>;
    const W marks = Arithmetic::differing(load<W>(bytes), Arithmetic::ones * p);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < sizeof(W); ++i) {
        wrong += byteOf(marks, i) != (bytes[i] != p ? 1 : 0) ? 1U : 0U;
    }
    return wrong;
}

// Each byte of the word against each byte of the pattern, in every lane, with
// the other lanes equal to the pattern or differing from it in every bit, so
// that a carry into or out of a lane shows.
template <typename W>
void expectDifferingMarksEachLaneOnItsOwn()
{
    constexpr std::size_t size = sizeof(W);
    for (int pattern = 0; pattern < 256; ++pattern) {
        const auto p = static_cast<unsigned char>(pattern);
        for (const unsigned char others : {p, static_cast<unsigned char>(~p)}) {
            std::size_t wrong = 0;
            for (int a = 0; a < 256; ++a) {
                for (std::size_t lane = 0; lane < size; ++lane) {
                    unsigned char bytes[size];
                    std::memset(bytes, others, size);
                    bytes[lane] = static_cast<unsigned char>(a);
                    wrong += wronglyMarked<W>(bytes, p);
                }
            }
            EXPECT_EQ(wrong, 0U) << "words of " << size << ", pattern " << pattern << ", the other lanes "
                                 << int(others);
        }
    }
}

// How many of the tallies a in lane `first` and b in lane `second` that sum
// to below 256 (a alone, where the lanes are one) `sumOf` adds wrongly.
template <typename W>
std::size_t wrongSums(std::size_t first, std::size_t second)
{
    std::size_t wrong = 0;
    for (int a = 0; a < 256; ++a) {
        const int largestB = first == second ? 0 : 255 - a;
        for (int b = 0; b <= largestB; ++b) {
            unsigned char bytes[sizeof(W)] = {};
            bytes[first] = static_cast<unsigned char>(a);
            bytes[second] = static_cast<unsigned char>(first == second ? a : b);
            wrong += WordArithmetic<W>::sumOf(load<W>(bytes)) != a + b ? 1U : 0U;
        }
    }
    return wrong;
}

// Every tally in every lane alone, and every pair of tallies in two lanes
// whose sum stays below 256.
template <typename W>
void expectSumOfAddsTheBytes()
{
    for (std::size_t first = 0; first < sizeof(W); ++first) {
        for (std::size_t second = first; second < sizeof(W); ++second) {
            EXPECT_EQ(wrongSums<W>(first, second), 0U)
                << "words of " << sizeof(W) << ", tallies in lanes " << first << " and " << second;
        }
    }
}

// The last k bytes as the word lies in memory, for every k below its width.
template <typename W>
void expectLastBytesAreTheLastInMemory()
{
    using Arithmetic = WordArithmetic<W>;
    constexpr std::size_t size = sizeof(W);
    for (std::size_t k = 0; k < size; ++k) {
        const W mask = Arithmetic::lastBytes(k);
        for (std::size_t i = 0; i < size; ++i) {
            EXPECT_EQ(byteOf(mask, i), i >= size - k ? 1 : 0) << "words of " << size << ", k " << k << ", byte " << i;
        }
    }
}

TEST(WordArithmetic, DifferingMarksEachLaneOnItsOwn)
{
    expectDifferingMarksEachLaneOnItsOwn<std::uint32_t>();
    expectDifferingMarksEachLaneOnItsOwn<std::uint64_t>();
}

TEST(WordArithmetic, SumOfAddsTheBytes)
{
    expectSumOfAddsTheBytes<std::uint32_t>();
    expectSumOfAddsTheBytes<std::uint64_t>();
}

TEST(WordArithmetic, LastBytesAreTheLastInMemory)
{
    expectLastBytesAreTheLastInMemory<std::uint32_t>();
    expectLastBytesAreTheLastInMemory<std::uint64_t>();
}

}  // namespace
