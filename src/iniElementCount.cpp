#include "iniElementCount.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

// The scan stops once the count exceeds this, so the result is at most one more.
constexpr int32_t countLimit = 30000;

// Loads through memcpy: any alignment, and compilers turn a fixed-size copy
// into a plain load at every optimisation level, so no call is left.
template <typename T>
T load(const unsigned char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Words: an unsigned integer as wide as a pointer, which the machine adds in
// one step: 8 characters on 64-bit systems, 4 on 32-bit ones. Only how many
// characters match is ever taken from a word, never where they stand, so
// neither the width nor the byte order changes a result.
using Word = std::uintptr_t;
constexpr std::size_t wordSize = sizeof(Word);
constexpr Word ones = ~Word{0} / 0xff;  // 0x01 in every byte
constexpr Word lowBits = ones * 0x7f;
constexpr Word highBits = ones * 0x80;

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

// A counting unit counts the characters equal to a pattern in a chunk of
// `size` characters at once, into a tally per character lane, and turns the
// tallies of a block into a count:
//   Pattern pattern(c)              the character c in every lane
//   void add(t, p, pattern)         adds the chunk at p to the tallies t
//   void addLast(t, p, pattern, k)  the same for the last k (< size) lanes only
//   int32_t matches(t, n)           the characters equal to the pattern among
//                                   the n that the tallies t have seen
// A lane's tally must stay below 256, and so must their sum.

// Word arithmetic, which every target has. A lane's tally counts the
// characters that differ from the pattern, which takes fewer steps.
struct Words {
    using Pattern = Word;
    using Tally = Word;
    static constexpr std::size_t size = wordSize;

    static Pattern pattern(unsigned char c) { return ones * c; }
    static void add(Tally &t, const unsigned char *p, Pattern pattern) { t += differing(load<Word>(p), pattern); }
    static void addLast(Tally &t, const unsigned char *p, Pattern pattern, std::size_t k)
    {
        t += differing(load<Word>(p), pattern) & lastBytes(k);
    }
    static int32_t matches(Tally t, std::size_t n) { return static_cast<int32_t>(n) - sumOf(t); }
};

#if defined(INIELEMENTCOUNT_COUNT_WITH_VECTORS) ||                                                                     \
    (!defined(INIELEMENTCOUNT_COUNT_WITH_WORDS) && (defined(__SSE2__) || defined(__ARM_NEON)) && defined(__GNUC__))

// 16-character vectors, where the compiler targets a 16-byte SIMD unit (SSE2,
// NEON) and takes GCC's vector extensions. A lane's tally counts the
// characters equal to the pattern: a lane that matches compares as all ones,
// that is -1, and is subtracted. Lane i of a vector is the character at p + i
// on every processor, so the lanes keep the order of memory.
using Chunk = unsigned char __attribute__((vector_size(16)));

struct Vectors {
    using Pattern = Chunk;
    using Tally = Chunk;
    static constexpr std::size_t size = sizeof(Chunk);

    static Pattern pattern(unsigned char c) { return Chunk{} + c; }
    static void add(Tally &t, const unsigned char *p, Pattern pattern)
    {
        t -= reinterpret_cast<Chunk>(load<Chunk>(p) == pattern);
    }
    static void addLast(Tally &t, const unsigned char *p, Pattern pattern, std::size_t k)
    {
        // All ones in the last k lanes: the 16 characters of `window` from k on.
        static constexpr unsigned char window[2 * size] = {
            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
            0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
        t -= reinterpret_cast<Chunk>(load<Chunk>(p) == pattern) & load<Chunk>(window + k);
    }
    static int32_t matches(Tally t, std::size_t /*n*/)
    {
        // The words of the vector, added lane by lane, hold the same sum.
        Word words[size / wordSize];
        std::memcpy(words, &t, sizeof words);
        Word sum = 0;
        for (Word w : words) {
            sum += w;  // cppcheck-suppress useStlAlgorithm ; the scan calls no library code
        }
        return sumOf(sum);
    }
};
using Counting = Vectors;
#else
using Counting = Words;
#endif

// Characters are probed for the end of the list, then counted, a chunk at a
// time; the cap is checked once a block of eight chunks.
constexpr std::size_t blockChunks = 8;
constexpr std::size_t blockSize = blockChunks * Counting::size;
static_assert(blockSize < 256, "a lane's tally and the sum of a block's tallies stay below 256");

// How many of the `size` characters at `p` come before the end of the list,
// probing one character at a time: `endsAt(q)` is read only once every
// character before `q` is known not to end the list, so `q` lies in it.
template <std::size_t size, typename EndsAt>
std::size_t probe(const unsigned char *p, EndsAt endsAt)
{
    std::size_t n = 0;
#pragma GCC unroll 16
    for (; n < size; ++n) {
        if (endsAt(p + n)) {
            break;
        }
    }
    return n;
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

// Probes and counts `chunks` chunks of `Unit` from `p` on, which moves past
// them, and adds the characters equal to `counted` to `count`. Each chunk is
// counted at once, as soon as its characters are all known to lie before the
// end. Returns false where the list ends among them, with `count` complete.
// Inlined, so that the chunks unroll and the pattern stays in a register.
template <typename Unit, typename EndsAt>
[[gnu::always_inline]] inline bool countChunks(const unsigned char *text,
                                               const unsigned char *&p,
                                               std::size_t chunks,
                                               unsigned char counted,
                                               EndsAt endsAt,
                                               int32_t &count)
{
    const typename Unit::Pattern pattern = Unit::pattern(counted);
    typename Unit::Tally tallies{};
#pragma GCC unroll 8
    for (std::size_t chunk = 0; chunk < chunks; ++chunk, p += Unit::size) {
        const std::size_t before = probe<Unit::size>(p, endsAt);
        if (before < Unit::size) {
            // The list ends at p[before]. In its first chunk, which is
            // counted in words, there is no whole chunk before that;
            // elsewhere the characters left are the last ones of the chunk
            // that ends just before p[before], all of them in the list.
            if (std::is_same<Unit, Words>::value && p == text) {
                count = countEach(p, before, counted);
            } else {
                Unit::addLast(tallies, p + before - Unit::size, pattern, before);
                count += Unit::matches(tallies, chunk * Unit::size + before);
            }
            return false;
        }
        Unit::add(tallies, p, pattern);
    }
    count += Unit::matches(tallies, chunks * Unit::size);
    return true;
}

// Counts the characters equal to `counted` before the end of the list, which
// `endsAt` recognises, stopping at the cap.
template <typename EndsAt>
int32_t scan(const unsigned char *text, unsigned char counted, EndsAt endsAt)
{
    const unsigned char *p = text;
    int32_t count = 0;
    // Where a chunk holds several words, the list's first chunk is probed and
    // counted in words, so that a list which ends in it has, from its second
    // word on, a whole word before its end to count its last characters with.
    // A chunk holds too few characters to reach the cap.
    if (Counting::size >= 2 * Words::size &&
        !countChunks<Words>(text, p, Counting::size / Words::size, counted, endsAt, count)) {
        return count;
    }
    // While even a block of nothing but separators would leave the count at
    // most 30001, the cap test made before each character cannot stop the
    // scan inside the block: every character of it up to the end of the list
    // is one the scan reads.
    while (count <= countLimit + 1 - static_cast<int32_t>(blockSize)) {
        if (!countChunks<Counting>(text, p, blockChunks, counted, endsAt, count)) {
            return count;
        }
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
