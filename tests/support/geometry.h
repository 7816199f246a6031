#pragma once

#include <cstddef>

// How the scan cuts a list, which the tests lay lists against: chunks of up
// to `widestChunk` characters (a vector; a word has 4 or 8), where chunks
// must be aligned the characters before the first aligned one, the list's
// first chunk on its own, then blocks of up to `largestBlock` characters on
// any build (64 on most, 128 where chunks are aligned words).
// internals_test.cpp holds them to the scan's own constants, so that a wider
// chunk or block cannot shrink what the tests cover unnoticed.
constexpr std::size_t widestChunk = 16;
constexpr std::size_t largestBlock = 128;
