#include "iniElementCount.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The scan stops once the count exceeds this, so the result is at most one more.
constexpr int32_t countLimit = 30000;

// Counting works on words held in an unsigned integer as wide as a pointer,
// which the machine adds in one step: 8 characters on 64-bit systems, 4 on
// 32-bit ones. Only how many characters match is ever taken from a word, never
// where they stand, so neither the width nor the byte order changes a result.
using Word = std::uintptr_t;
constexpr std::size_t wordSize = sizeof(Word);
constexpr Word ones = ~Word{0} / 0xff;  // 0x01 in every byte
constexpr Word lowBits = ones * 0x7f;
constexpr Word highBits = ones * 0x80;

// Characters are probed for the end of the list, then counted, a word at a
// time; the cap is checked once a block of eight words.
constexpr std::size_t blockSize = 8 * wordSize;

// Loads through memcpy: any alignment, and compilers turn a fixed-size copy
// into a plain load at every optimisation level, so no call is left.
template <typename T>
T load(const unsigned char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// 1 in each byte of `word` that differs from the byte repeated in `pattern`,
// 0 in the others. A byte of x is non-zero exactly when its top bit, or the
// top bit of its low seven bits plus 0x7f, is set; that sum cannot carry into
// the next byte, so no byte disturbs another.
Word differing(Word word, Word pattern)
{
    const Word x = word ^ pattern;
    return ((((x & lowBits) + lowBits) | x) & highBits) >> 7;
}

// The sum of the bytes of `tallies`, which must be below 256: multiplying by
// `ones` adds every byte into the top one.
int32_t sumOf(Word tallies)
{
    return static_cast<int32_t>((tallies * ones) >> (8 * (wordSize - 1)));
}

// 1 in the low bit of each of the last `k` bytes (k < wordSize) of a word as it
// lies in memory, 0 elsewhere. Loading the bytes 0, 1, 2, ... gives each byte
// its place in memory whatever the byte order; a place plus k reaches
// wordSize, which sets the bit at log2(wordSize), exactly in the last k bytes.
Word lastBytes(std::size_t k)
{
    constexpr unsigned char places[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    static_assert(wordSize == 4 || wordSize == 8, "places and the shift below fit words of 4 or 8 characters");
    return ((load<Word>(places) + ones * k) >> (wordSize == 8 ? 3 : 2)) & ones;
}

// How many of the `n` characters at `p` are `c`, one at a time.
int32_t countEach(const unsigned char *p, std::size_t n, unsigned char c)
{
    int32_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        count += p[i] == c ? 1 : 0;
    }
    return count;
}

// How many of the first `wordSize` characters at `p` come before the end of
// the list, probing one character at a time: `endsAt(q)` is read only once
// every character before `q` is known not to end the list, so `q` lies in it.
template <typename EndsAt>
std::size_t probe(const unsigned char *p, EndsAt endsAt)
{
    std::size_t n = 0;
#pragma GCC unroll 8
    for (; n < wordSize; ++n) {
        if (endsAt(p + n)) {
            break;
        }
    }
    return n;
}

// Counts the characters equal to `counted` before the end of the list, which
// `endsAt` recognises, stopping at the cap.
template <typename EndsAt>
int32_t scan(const unsigned char *text, unsigned char counted, EndsAt endsAt)
{
    const Word pattern = ones * counted;
    const unsigned char *p = text;
    int32_t count = 0;
    // While even a block of nothing but separators would leave the count at
    // most 30001, the cap test made before each character cannot stop the
    // scan inside the block: every character of it up to the end of the list
    // is one the scan reads. Each word of the block is counted at once, as
    // soon as its characters are all known to lie before the end.
    while (count <= countLimit + 1 - static_cast<int32_t>(blockSize)) {
        // Characters other than `counted`: a tally per byte, each at most 8.
        Word tallies = 0;
#pragma GCC unroll 8
        for (std::size_t word = 0; word < blockSize / wordSize; ++word, p += wordSize) {
            const std::size_t before = probe(p, endsAt);
            if (before < wordSize) {
                // The list ends at p[before]. In its first word there is no
                // whole word before that; elsewhere the characters left are the
                // last ones of the word that ends just before p[before], all of
                // them in the list.
                if (word == 0 && p == text) {
                    return countEach(p, before, counted);
                }
                tallies += differing(load<Word>(p + before - wordSize), pattern) & lastBytes(before);
                return count + static_cast<int32_t>(word * wordSize + before) - sumOf(tallies);
            }
            tallies += differing(load<Word>(p), pattern);
        }
        count += static_cast<int32_t>(blockSize) - sumOf(tallies);
    }
    // Near the cap, one character at a time, the cap tested before each.
    for (; count <= countLimit; ++p) {
        if (endsAt(p)) {
            return count;
        }
        count += *p == counted ? 1 : 0;
    }
    return count;
}

}  // namespace

int32_t iniElementCount(const char *text, char separator, char terminator)
{
    if (text == nullptr) {
        return 0;
    }
    // Compare whole 8-bit values, whatever the signedness of char.
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const auto sep = static_cast<unsigned char>(separator);
    const auto end = static_cast<unsigned char>(terminator);

    if (sep != end) {
        // Delimited: the list ends at the first terminator, which is never a separator.
        return scan(p, sep, [end](const unsigned char *q) { return *q == end; });
    }
    // Doubled: the list ends at the first pair of terminators, and every
    // terminator before that pair is a separator. The two-character load is
    // safe: `q` lies in the list and is not its last character, since the
    // last is the second of a pair whose first was probed before it. Both
    // halves of `pair` are the terminator, so the byte order does not matter.
    const auto pair = static_cast<uint16_t>(end * 0x0101U);
    return scan(p, end, [pair](const unsigned char *q) { return load<uint16_t>(q) == pair; });
}
