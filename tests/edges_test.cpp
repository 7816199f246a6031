// Lists laid against the chunks and blocks that the scan probes and counts at
// once (see support/geometry.h): the end of the list, one separator and the
// capping separator at every position across the first chunk and three of
// the largest blocks, the first characters of a list at every start offset,
// and long random lists, each compared with the model at both edges of
// unreadable memory and at every start offset within a chunk.

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

#include "support/cap.h"
#include "support/checker.h"
#include "support/geometry.h"
#include "support/lists.h"
#include "support/text.h"

namespace {

constexpr std::size_t longest = widestChunk + (3 * largestBlock) + 17;
constexpr std::size_t unshifted = 1;  // at the edge of unreadable memory as it stands
constexpr unsigned everywhere = Checker::rightAfterUnreadable | Checker::inExactHeapBlocks;

// The end of the list after every number of characters up to `upTo`: no
// separator; one-character elements, so that a separator stands right before
// the end; separators only (delimited form).
void endOfTheListAtEveryPosition(Checker &checker, std::size_t upTo)
{
    for (const Form &f : forms) {
        const char other = fillerBesides(f.separator, f.terminator);
        for (std::size_t n = 0; n <= upTo; ++n) {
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

// One separator at every position of lists of up to `upTo` characters.
void oneSeparatorAtEveryPosition(Checker &checker, std::size_t upTo)
{
    for (const Form &f : forms) {
        const char other = fillerBesides(f.separator, f.terminator);
        for (std::size_t n = 1; n <= upTo; ++n) {
            for (std::size_t at = 0; at < n; ++at) {
                std::string body(n, other);
                body[at] = f.separator;
                checker.check(closed(body, f), f.separator, f.terminator, f.name);
            }
        }
    }
}

TEST(Edges, EndOfTheListAtEveryPosition)
{
    Checker checker(unshifted, everywhere);
    endOfTheListAtEveryPosition(checker, longest);
}

TEST(Edges, OneSeparatorAtEveryPosition)
{
    Checker checker(unshifted, everywhere);
    oneSeparatorAtEveryPosition(checker, longest);
}

// Where chunks must be aligned, the characters before the first aligned one
// are counted one at a time, as many as the list's start offset leaves: the
// same lists across the first chunks, each behind 0 to 15 characters, so at
// every start offset within a vector (and a word) for every position of the
// end and of a separator.
TEST(Edges, FirstCharactersAtEveryStartOffset)
{
    Checker checker(widestChunk, Checker::rightAfterUnreadable);
    endOfTheListAtEveryPosition(checker, 3 * widestChunk);
    oneSeparatorAtEveryPosition(checker, 3 * widestChunk);
}

// The 30001st separator, after which nothing is read (doubled form: nothing
// after the character that follows it), at every position against the chunks
// and blocks, with separators as dense as the form allows and sparser.
TEST(Edges, CappingSeparatorAtEveryPosition)
{
    Checker checker(unshifted, everywhere);
    for (const Form &f : forms) {
        const char other = fillerBesides(f.separator, f.terminator);
        const std::string dense = isDoubled(f) ? std::string{other, f.separator} : std::string(1, f.separator);
        const std::string sparse = std::string{other, other, f.separator};
        for (const std::string &piece : {dense, sparse}) {
            const std::string capped = repeated(piece, static_cast<std::size_t>(countCap)) + other;
            for (std::size_t lead = 0; lead < widestChunk + largestBlock + 8; ++lead) {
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
