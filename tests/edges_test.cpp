// Lists laid against the chunks and blocks that the scan probes and counts at
// once (see support/geometry.h): the end of the list at every position
// across the first chunks and around the ends of the first three blocks of
// every size, one separator at every position near the list's start, its
// end and the blocks' ends before it, the capping separator at every
// position against the chunks, the first characters of a list at every start
// offset, and long random lists, each compared with the model at both edges
// of unreadable memory and at every start offset within a chunk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/cap.h"
#include "support/checker.h"
#include "support/geometry.h"
#include "support/lists.h"
#include "support/text.h"

namespace {

constexpr std::size_t unshifted = 1;  // at the edge of unreadable memory as it stands
constexpr unsigned everywhere = Checker::rightAfterUnreadable | Checker::inExactHeapBlocks;

// Where blocks end: after the first, the second and the third block of every
// size, with the chunks on either side of each end.
constexpr std::size_t aroundAnEnd = widestChunk + 1;
std::vector<std::size_t> blockEnds()
{
    std::vector<std::size_t> ends;
    for (const std::size_t size : blockSizes) {
        for (std::size_t block = 1; block <= 3; ++block) {
            ends.push_back(block * size);
        }
    }
    return ends;
}

// Every length up to `last`; with `blocks`, those around the ends of blocks
// too.
std::vector<std::size_t> lengths(std::size_t last, bool blocks)
{
    std::set<std::size_t> all;
    for (std::size_t n = 0; n <= last; ++n) {
        all.insert(n);
    }
    for (const std::size_t at : blocks ? blockEnds() : std::vector<std::size_t>{}) {
        for (std::size_t n = at - aroundAnEnd; n <= at + aroundAnEnd; ++n) {
            all.insert(n);
        }
    }
    return {all.begin(), all.end()};
}

// The end of the list after each of the lengths: no separator; one-character
// elements, so that a separator stands right before the end; separators only
// (delimited form).
void endOfTheListAfter(Checker &checker, const std::vector<std::size_t> &ns)
{
    for (const Form &f : forms) {
        const char other = fillerBesides(f.separator, f.terminator);
        for (const std::size_t n : ns) {
            checker.check(closed(std::string(n, other), f), f.separator, f.terminator, f.name);
            std::string alternating;
            for (std::size_t i = 0; i < n; ++i) {
                alternating += i % 2 == 0 ? other : f.separator;
            }
            checker.check(closed(alternating, f), f.separator, f.terminator, f.name);
            if (!isDoubled(f)) {
                checker.check(closed(std::string(n, f.separator), f), f.separator, f.terminator, f.name);
            }
        }
    }
}

// One separator at every position of lists of up to `firstChunks`
// characters; with `blocks`, in lists that end around the end of a first
// block of each size too, at every position near their start, around the
// block's end and in the chunks before the list's end.
void oneSeparatorAtEveryPosition(Checker &checker, std::size_t firstChunks, bool blocks)
{
    const auto check = [&](std::size_t n, const std::set<std::size_t> &positions) {
        for (const Form &f : forms) {
            const char other = fillerBesides(f.separator, f.terminator);
            for (const std::size_t at : positions) {
                std::string body(n, other);
                body[at] = f.separator;
                checker.check(closed(body, f), f.separator, f.terminator, f.name);
            }
        }
    };
    for (std::size_t n = 1; n <= firstChunks; ++n) {
        std::set<std::size_t> positions;
        for (std::size_t at = 0; at < n; ++at) {
            positions.insert(at);
        }
        check(n, positions);
    }
    if (!blocks) {
        return;
    }
    for (const std::size_t size : blockSizes) {
        for (std::size_t n = size - aroundAnEnd; n <= size + aroundAnEnd; ++n) {
            std::set<std::size_t> positions;
            for (std::size_t at = 0; at < firstChunks; ++at) {
                positions.insert(at);
            }
            for (std::size_t at = size - aroundAnEnd; at < n; ++at) {
                positions.insert(at);
            }
            for (std::size_t at = n - (2 * widestChunk); at < n; ++at) {
                positions.insert(at);
            }
            check(n, positions);
        }
    }
}

// The first chunks, and the blocks' ends.
constexpr std::size_t firstChunks = 3 * widestChunk;

TEST(Edges, EndOfTheListAtEveryPosition)
{
    Checker checker(unshifted, everywhere);
    endOfTheListAfter(checker, lengths(firstChunks, true));
}

TEST(Edges, OneSeparatorAtEveryPosition)
{
    Checker checker(unshifted, everywhere);
    oneSeparatorAtEveryPosition(checker, firstChunks, true);
}

// Where chunks must be aligned, the characters before the first aligned one
// are counted one at a time, as many as the list's start offset leaves: the
// same lists across the first chunks, each behind 0 to 15 characters, so at
// every start offset within a vector (and a word) for every position of the
// end and of a separator.
TEST(Edges, FirstCharactersAtEveryStartOffset)
{
    Checker checker(widestChunk, Checker::rightAfterUnreadable);
    endOfTheListAfter(checker, lengths(firstChunks, false));
    oneSeparatorAtEveryPosition(checker, firstChunks, false);
}

// The 30001st separator, after which nothing is read (doubled form: nothing
// after the character that follows it), at every position against the
// chunks, behind leads of every length up to a few chunks and around every
// block's, with separators as dense as the form allows and sparser.
TEST(Edges, CappingSeparatorAtEveryPosition)
{
    Checker checker(unshifted, everywhere);
    for (const Form &f : forms) {
        const char other = fillerBesides(f.separator, f.terminator);
        const std::string dense = isDoubled(f) ? std::string{other, f.separator} : std::string(1, f.separator);
        const std::string sparse = std::string{other, other, f.separator};
        for (const std::string &piece : {dense, sparse}) {
            const std::string capped = repeated(piece, static_cast<std::size_t>(countCap)) + other;
            std::set<std::size_t> leads;
            for (std::size_t lead = 0; lead <= 2 * widestChunk + 8; ++lead) {
                leads.insert(lead);
            }
            for (const std::size_t size : blockSizes) {
                for (std::size_t lead = size - aroundAnEnd; lead <= size + aroundAnEnd; ++lead) {
                    leads.insert(lead);
                }
            }
            for (const std::size_t lead : leads) {
                checker.check(closed(std::string(lead, other) + capped, f), f.separator, f.terminator, f.name);
            }
        }
    }
}

TEST(Edges, RandomLongListsAgainstTheModel)
{
    std::mt19937 random(8);  // NOLINT(cert-msc32-c,cert-msc51-cpp): a fixed seed keeps the test repeatable
    Checker checker(unshifted, everywhere);
    std::uniform_int_distribution<std::size_t> length(0, 600);
    for (const Form &f : forms) {
        for (const double density : {0.6, 0.2, 0.05, 0.01}) {
            for (int i = 0; i < 300; ++i) {
                checker.check(
                    closed(randomBody(random, length(random), density, f), f), f.separator, f.terminator, f.name);
            }
        }
        // Near the cap: about 50 separators either side of it among 1 to 3 times as many characters.
        const auto cap = static_cast<std::size_t>(countCap);
        std::uniform_int_distribution<std::size_t> nearCap((cap - 51) * 2, (cap + 49) * 2);
        for (int i = 0; i < 6; ++i) {
            const std::size_t n = nearCap(random);
            checker.check(closed(randomBody(random, n, 0.5, f), f), f.separator, f.terminator, f.name);
        }
    }
}

}  // namespace
