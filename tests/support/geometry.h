#pragma once

#include <cstddef>

// How the scan cuts a list, which the tests lay lists against: chunks of up
// to `widestChunk` characters (a vector; a word has 4 or 8), where chunks
// must be aligned the characters before the first aligned one; then blocks
// of chunks, as many as the tallies of the build's counting take, in steps
// of the form's probes: each block of a build is one of `blockSizes`
// characters long, but near the cap, where they are shorter.
// internals_test.cpp holds them to the scan's own, so that a wider chunk or
// another block cannot escape the tests unnoticed.
constexpr std::size_t widestChunk = 16;
constexpr std::size_t blockSizes[] = {128, 192, 224, 240, 4032, 4080};
constexpr std::size_t largestBlock = 4080;
