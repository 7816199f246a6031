// iniElementCount: how many separators stand before the end of a list.
//
// The shared library links no C library (-nostdlib), so that any program
// can load it, whatever C library it has, or none: the scan calls nothing,
// not even memcpy, and leaves no name undefined. The build compiles it
// without the stack protector, whose check is such a call
// (cmake/library-properties.cmake).
//
// The scan may read no character past the end of the list, so it cannot
// load a chunk of characters before it knows that every one of them lies in
// the list. It therefore takes two steps over each chunk of the list:
//
// 1. Probe. Each character is tested for the end of the list, one at a
//    time, in order: is it the terminator (delimited form), or do it and the
//    next form the closing pair (doubled form). These branches are taken
//    only where the list ends, whatever the lengths of its elements.
// 2. Count. Once all characters of a chunk are known to lie before the end,
//    the chunk is loaded, which reads nothing new, and its separators are
//    counted at once, without a branch, into a tally per character lane. A
//    chunk is what the target's counting takes in one step: a 16-character
//    vector or a word as wide as a pointer.
//
// The chunks go in blocks, each as many chunks as the tallies can take
// before they are summed, fewer near the cap. The tallies of a block are
// summed once, at its end, and the cap is checked once a block: while even a
// block of nothing but separators cannot pass the cap of 30001, the cap
// cannot stop the scan inside the block. Near the cap, the scan goes on one
// character at a time, the cap tested before each, as the definition reads.
//
// Where the list ends inside a chunk, the characters of that chunk before
// the end are counted as the last lanes of the chunk that ends just before
// the end, which lies in the list. The list's first chunk has no chunk
// before it: a list that ends in it is counted on its own (countFirst).
//
// A program calls the scan between its own work, which takes the scan's code
// out of the caches: each 64-byte line of code that a call runs is then a
// miss. So the code that a list runs is short: one chunk's probes, its count
// and the end of the list, the probes a loop over the chunks of a block
// rather than unrolled across them.

#include "iniElementCount.h"

#include <cstddef>
#include <cstdint>

#if !defined(__GNUC__)
#error "iniElementCount is built with GCC or Clang: it takes their vector extensions, attributes and inline assembly"
#endif

// The counting that the build asks for: its option INIELEMENTCOUNT_COUNTING,
// given as a name ('-' written '_'): auto, the target's (below), which is
// also taken where it is not given; words or vectors, on any target, to test
// them (vectors are slow where the compiler lowers them to scalar code); or
// load_time, which fails where the target cannot have it.
#define INIELEMENTCOUNT_COUNTING_auto 1
#define INIELEMENTCOUNT_COUNTING_words 2
#define INIELEMENTCOUNT_COUNTING_vectors 3
#define INIELEMENTCOUNT_COUNTING_load_time 4
#if !defined(INIELEMENTCOUNT_COUNTING)
#define INIELEMENTCOUNT_COUNTING auto
#endif
#define INIELEMENTCOUNT_NAMED(prefix, name) prefix##name
#define INIELEMENTCOUNT_VALUE_OF(name) INIELEMENTCOUNT_NAMED(INIELEMENTCOUNT_COUNTING_, name)
#define INIELEMENTCOUNT_ASKED INIELEMENTCOUNT_VALUE_OF(INIELEMENTCOUNT_COUNTING)
#if INIELEMENTCOUNT_ASKED == 0
#error "INIELEMENTCOUNT_COUNTING is auto, words, vectors or load_time"
#endif

// What each target gets, decided here and nowhere else (the build asks this
// block whether the counting is chosen at load time, and BUILDING.md links
// to it):
// - how the scan counts probed characters, where the build asks for no
//   counting: with both countings, the vector one built for SSE2, and the
//   choice made when the library is loaded, on 32-bit x86 ELF with glibc,
//   whose baseline has no SSE2 (at the end of this file; BUILDING.md says
//   why and how); with vectors built for SSE2 on 32-bit Windows, which has
//   needed SSE2 since Windows 8; with vectors where the target's baseline has
//   a 16-byte SIMD unit (SSE2, NEON); with words elsewhere;
// - where chunks are loaded: at aligned addresses only where a load from any
//   address is not one instruction, because compilers build it from byte
//   loads or from a pair of partial loads: RISC-V, whose baseline does not
//   promise fast loads at addresses that are not a multiple of their size,
//   ARM without unaligned access, MIPS before release 6 and SPARC, where such
//   a load traps; at any address elsewhere (loadsAnyAddress says what
//   changes).
#if INIELEMENTCOUNT_ASKED == INIELEMENTCOUNT_COUNTING_words
#define INIELEMENTCOUNT_VECTORS 0
#elif INIELEMENTCOUNT_ASKED == INIELEMENTCOUNT_COUNTING_vectors
#define INIELEMENTCOUNT_VECTORS 1
#elif defined(__i386__) && !defined(__SSE2__) && defined(__ELF__) && defined(__GLIBC__)
#define INIELEMENTCOUNT_CHOOSES_AT_LOAD
#define INIELEMENTCOUNT_VECTORS_FOR_SSE2
#define INIELEMENTCOUNT_VECTORS 1
#elif defined(_WIN32) && defined(__i386__) && !defined(__SSE2__)
#define INIELEMENTCOUNT_VECTORS_FOR_SSE2
#define INIELEMENTCOUNT_VECTORS 1
#elif defined(__SSE2__) || defined(__ARM_NEON)
#define INIELEMENTCOUNT_VECTORS 1
#else
#define INIELEMENTCOUNT_VECTORS 0
#endif
#if (defined(__riscv) && !defined(__riscv_misaligned_fast)) ||                                                         \
    (defined(__arm__) && !defined(__ARM_FEATURE_UNALIGNED)) ||                                                         \
    (defined(__mips__) && (!defined(__mips_isa_rev) || __mips_isa_rev < 6)) || defined(__sparc__)
#define INIELEMENTCOUNT_ALIGNED_CHUNKS 1
#else
#define INIELEMENTCOUNT_ALIGNED_CHUNKS 0
#endif
#if INIELEMENTCOUNT_ASKED == INIELEMENTCOUNT_COUNTING_load_time && !defined(INIELEMENTCOUNT_CHOOSES_AT_LOAD)
#error "the counting is chosen at load time on 32-bit x86 ELF with glibc, a baseline without SSE2, and GCC or Clang"
#endif

// Where vectors are built for SSE2 beyond the baseline, both countings come
// from one compile: what only the vector counting runs is built for SSE2
// (INIELEMENTCOUNT_SSE2), the rest for the baseline. The templates over the
// counting (countSeparators, scan and its end paths' lambdas, countChunks)
// and load are always inlined into each counting's entry point
// (INIELEMENTCOUNT_INLINE), and so built for its target at every
// optimisation level. So a function that takes or gives a vector is built
// for SSE2 or inlined into one that is: none built for the baseline passes
// one, which the baseline's conventions pass otherwise than SSE2's. What
// stays a function of its own when unoptimised (countEach, wide, the probes'
// lambdas, the word arithmetic) passes no vector, and is built for the
// baseline, which SSE2 code may call.
#if defined(INIELEMENTCOUNT_VECTORS_FOR_SSE2)
#define INIELEMENTCOUNT_SSE2 __attribute__((target("sse2")))
#define INIELEMENTCOUNT_INLINE __attribute__((always_inline))
#else
#define INIELEMENTCOUNT_SSE2
#define INIELEMENTCOUNT_INLINE
#endif

#if defined(__SSE2__) || defined(INIELEMENTCOUNT_VECTORS_FOR_SSE2)
#include <emmintrin.h>
#endif

// Keeps `value` from the optimiser's sight: what follows cannot be made
// for the value it had on each path that led here, so it is made once.
#define INIELEMENTCOUNT_OPAQUE(value) asm("" : "+r"(value))
// Whether `condition` holds, which the optimiser is told is rare: the code
// for it goes out of the way of the rest.
#define INIELEMENTCOUNT_RARELY(condition) (__builtin_expect(static_cast<long>(condition), 0L) != 0)

namespace {

// The most separators a call counts: the scan stops as soon as it has
// counted this many.
constexpr int32_t countCap = 30001;

// Whether a load from any address is one instruction (decided below the
// includes). Where it is not: the characters before the first aligned
// address are counted one at a time (scan), and every chunk after them is
// one aligned load (loadChunk); and the doubled form's probe loads each
// character once (countSeparators).
#if INIELEMENTCOUNT_ALIGNED_CHUNKS
constexpr bool loadsAnyAddress = false;
#else
constexpr bool loadsAnyAddress = true;
#endif

// Tells the optimiser that `holds` is true, so that the code that follows
// is made only for where it is.
inline void assume(bool holds)
{
    if (!holds) {
        __builtin_unreachable();
    }
}

// From here to the end of countSeparators, the templates over the counting
// take and give vectors: GCC warns (-Wpsabi) that the baseline passes them
// otherwise, as if they were not inlined into the vector counting.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

// The sizeof(T) characters at p, known to lie at a multiple of `alignment`,
// as a T: one load, through a type that may alias the characters. A copy
// through memcpy would be a call to memcpy where clang does not optimise,
// which the library does not have; this is a load at every optimisation
// level.
template <typename T, std::size_t alignment = 1>
INIELEMENTCOUNT_INLINE inline T load(const unsigned char *p)
{
    using Loaded __attribute__((may_alias, aligned(alignment))) = T;
    return *reinterpret_cast<const Loaded *>(p);
}

// A whole chunk, at an aligned address where chunks are (loadsAnyAddress).
template <typename T>
T loadChunk(const unsigned char *p)
{
    constexpr std::size_t alignment = loadsAnyAddress ? 1 : sizeof(T);
    return load<T, alignment>(p);
}

// Words: unsigned integers, 8 or 4 characters to a word. Only how many
// characters match is ever taken from a word, never where they stand, so
// neither the width nor the byte order changes a result.
template <typename W>
struct WordArithmetic {
    static constexpr W ones = ~W{0} / 0xff;  // 0x01 in every byte
    static constexpr W lowBits = ones * 0x7f;
    static constexpr W highBits = ones * 0x80;

    // 1 in each byte of `word` that differs from the byte repeated in
    // `pattern`, 0 in the others: the exact form of the has-zero-byte test,
    // applied to their difference ("Determine if a word has a zero byte" in
    // Sean Eron Anderson's Bit Twiddling Hacks). A byte of x is non-zero
    // exactly when its top bit, or the top bit of its low seven bits plus
    // 0x7f, is set; that sum cannot carry into the next byte, so no byte
    // disturbs another, which the shorter form of the test (Alan Mycroft's,
    // subtracting 0x01 from every byte) does not promise.
    static W differing(W word, W pattern)
    {
        W low = lowBits;
        W high = highBits;
#if !defined(__i386__) && !defined(__x86_64__) && !defined(__s390x__)
        // Where a constant takes two instructions or more to build, the
        // compiler builds both anew at every word; made opaque, they are
        // built once and stay in registers. x86's instructions take them
        // whole, and on s390x the compiler keeps them in registers itself,
        // where made opaque they took more instructions a word.
        INIELEMENTCOUNT_OPAQUE(low);
        INIELEMENTCOUNT_OPAQUE(high);
#endif
        const W x = word ^ pattern;
        return ((((x & low) + low) | x) & high) >> 7;
    }

    // The sum of the bytes of `tallies`, which must be below 256: multiplying
    // by `ones` adds every byte into the top one.
    static int32_t sumOf(W tallies)
    {
        return static_cast<int32_t>((tallies * ones) >> (8 * (sizeof(W) - 1)));
    }

    // 1 in the low bit of each of the last `k` bytes (k < sizeof(W)) of a word
    // as it lies in memory, 0 elsewhere. Loading the bytes 0, 1, 2, ... gives
    // each byte its place in memory whatever the byte order; a place plus k
    // reaches sizeof(W), which sets the bit at log2(sizeof(W)), exactly in the
    // last k bytes.
    static W lastBytes(std::size_t k)
    {
        static_assert(sizeof(W) == 4 || sizeof(W) == 8, "places and the shift below fit words of 4 or 8 characters");
        static constexpr unsigned char places[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        return ((load<W>(places) + ones * k) >> (sizeof(W) == 8 ? 3 : 2)) & ones;
    }
};

// How many of the `n` characters at `p` are `c`, one at a time: fewer than a
// chunk. Clang made a vector loop of 48 characters a step of it for POWER,
// whose registers every call then saved and restored, 20 instructions a call.
int32_t countEach(const unsigned char *p, std::size_t n, unsigned char c)
{
    int32_t count = 0;
#if defined(__clang__)
#pragma clang loop vectorize(disable)
#endif
    for (std::size_t i = 0; i < n; ++i) {
        count += p[i] == c ? 1 : 0;
    }
    return count;
}

// Characters to a vector, where the scan counts with vectors: two halves of
// 8 (Vectors::countFirst).
constexpr std::size_t vectorSize = 16;
static_assert(vectorSize == 2 * sizeof(std::uint64_t), "a vector is two halves of 8 characters");

// A counting (Words, Vectors) counts the characters equal to a pattern in a
// chunk of `size` characters at once, into a tally per character lane, and
// turns the tallies into a count. What each operation reads:
//   Pattern pattern(c)              nothing; the character c in every lane
//   void add(t, p, pattern)         the chunk of `size` characters from p on
//   void addLast(t, p, pattern, k)  the `size` characters from p on, of which
//                                   it counts only the last k (< size)
//   int32_t matches(t, n)           nothing; the characters equal to the
//                                   pattern among the n that t has counted
//                                   (a tally may hold those that match or
//                                   those that differ, whichever takes fewer
//                                   steps, so it is told how many it holds)
//   int32_t countFirst(text, n, c)  the first n (< size) characters of the
//                                   list, which has no whole chunk before its
//                                   end: the characters equal to c among them
// and mostChunks is how many chunks the tallies may take before matches must
// sum them: a lane's tally stays below 256, and where matches adds all the
// lanes' bytes up in one byte, so does their sum.

// Word arithmetic on words as wide as a pointer, which the machine adds in
// one step: 8 characters on 64-bit systems, 4 on 32-bit ones; every target
// has it. A lane's tally counts the characters that differ from the pattern,
// which takes a step fewer than counting those that match.
struct Words {
    using Word = std::uintptr_t;
    using Arithmetic = WordArithmetic<Word>;
    using Pattern = Word;
    using Tally = Word;
    static constexpr std::size_t size = sizeof(Word);
    static constexpr std::size_t mostChunks = 255 / size;  // sumOf adds all the bytes

    static Pattern pattern(unsigned char c)
    {
        return Arithmetic::ones * c;
    }
    static void add(Tally &t, const unsigned char *p, Pattern pattern)
    {
        t += Arithmetic::differing(loadChunk<Word>(p), pattern);
    }
    static void addLast(Tally &t, const unsigned char *p, Pattern pattern, std::size_t k)
    {
        t += Arithmetic::differing(load<Word>(p), pattern) & Arithmetic::lastBytes(k);
    }
    static int32_t matches(Tally t, std::size_t n)
    {
        return static_cast<int32_t>(n) - Arithmetic::sumOf(t);
    }
    static int32_t countFirst(const unsigned char *text, std::size_t n, unsigned char c)
    {
        return countEach(text, n, c);
    }
};

#if INIELEMENTCOUNT_VECTORS

// 16-character vectors. Lane i of a vector is the character at p + i on
// every processor, so the lanes keep the order of memory.
using Vector = unsigned char __attribute__((vector_size(vectorSize)));

// The 16 characters at p as a vector, loaded as load loads other types, but
// built for SSE2 where vectors are (INIELEMENTCOUNT_SSE2), as every function
// that gives a vector is.
INIELEMENTCOUNT_SSE2 inline Vector loadVector(const unsigned char *p)
{
    using Loaded __attribute__((may_alias, aligned(1))) = Vector;
    return *reinterpret_cast<const Loaded *>(p);
}

#if defined(__SSE2__) || defined(INIELEMENTCOUNT_VECTORS_FOR_SSE2)
// With SSE2 the mask and the sum are made in registers, from no table.

// All ones in the last k (< 16) lanes, 0 in the others: all ones shifted up,
// half by half, past the 16 - k lanes before them (SSE2 shifts of 64 bits or
// more give 0).
INIELEMENTCOUNT_SSE2 Vector lastLanes(std::size_t k)
{
    const auto cleared = static_cast<int>(16 - k);
    const __m128i allOnes = _mm_set1_epi32(-1);
    const __m128i low = _mm_sll_epi64(allOnes, _mm_cvtsi32_si128(8 * cleared));
    const __m128i high = _mm_sll_epi64(allOnes, _mm_cvtsi32_si128(8 * (cleared > 8 ? cleared - 8 : 0)));
    return reinterpret_cast<Vector>(_mm_unpacklo_epi64(low, high));
}

// The sum of the lanes: psadbw adds the 8 bytes of each half.
INIELEMENTCOUNT_SSE2 int32_t sumOfLanes(Vector lanes)
{
    const __m128i sums = _mm_sad_epu8(reinterpret_cast<__m128i>(lanes), _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
}
#else
// All ones in the last k (< 16) lanes, 0 in the others: the 16 characters of
// `window` from k on.
Vector lastLanes(std::size_t k)
{
    static constexpr unsigned char window[32] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                                 0,    0,    0,    0,    0,    0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    return loadVector(window + k);
}

// The sum of the lanes, each below 256: the words of the vector, added lane
// by lane, hold the same sum in their bytes, which add up to it.
int32_t sumOfLanes(Vector lanes)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&lanes);
    Words::Word sum = 0;
    for (std::size_t at = 0; at < sizeof lanes; at += Words::size) {
        sum += load<Words::Word>(bytes + at);
    }
    return Words::Arithmetic::sumOf(sum);
}
#endif

// A lane's tally counts the characters equal to the pattern, so that the
// count needs no n: a lane that matches compares as all ones, that is -1, and
// is subtracted.
struct Vectors {
    using Pattern = Vector;
    using Tally = Vector;
    // cppcheck-suppress unusedStructMember ; the scan reads it as Counting::size
    static constexpr std::size_t size = sizeof(Vector);
#if defined(__SSE2__) || defined(INIELEMENTCOUNT_VECTORS_FOR_SSE2)
    static constexpr std::size_t mostChunks = 255;  // psadbw adds the lanes as 16-bit sums
#else
    static constexpr std::size_t mostChunks = 255 / size;  // sumOfLanes adds all the bytes
#endif

    INIELEMENTCOUNT_SSE2 static Pattern pattern(unsigned char c)
    {
        return Vector{} + c;
    }
    INIELEMENTCOUNT_SSE2 static void add(Tally &t, const unsigned char *p, Pattern pattern)
    {
        t -= reinterpret_cast<Vector>(loadVector(p) == pattern);
    }
    INIELEMENTCOUNT_SSE2 static void addLast(Tally &t, const unsigned char *p, Pattern pattern, std::size_t k)
    {
        t -= reinterpret_cast<Vector>(loadVector(p) == pattern) & lastLanes(k);
    }
    INIELEMENTCOUNT_SSE2 static int32_t matches(Tally t, std::size_t /*n*/)
    {
        return sumOfLanes(t);
    }
    // Up to 8 characters one at a time. From 8 on, one vector: the 8
    // characters before the end in its low half, the first 8 in its high
    // half, all of them in the list; its last n lanes hold each of the n
    // characters once.
    INIELEMENTCOUNT_SSE2 static int32_t countFirst(const unsigned char *text, std::size_t n, unsigned char c)
    {
        if (INIELEMENTCOUNT_RARELY(n < 8)) {
            return countEach(text, n, c);
        }
        assume(n < size);  // the scan gives fewer than a chunk
        using Halves = std::uint64_t __attribute__((vector_size(16)));
        const Halves halves = {load<std::uint64_t>(text + n - 8), load<std::uint64_t>(text)};
        const auto equal = reinterpret_cast<Vector>(reinterpret_cast<Vector>(halves) == pattern(c));
        return sumOfLanes(-(equal & lastLanes(n)));
    }
};

using TargetCounting = Vectors;
#else
using TargetCounting = Words;
#endif

// Probes the characters of `chunks` chunks of `Counting` from `p` on, one at a
// time in order, for the end of the list, and adds each chunk to `tallies`
// as soon as all its characters are known to lie before the end: gives how
// many of the characters come before the end, or all of them where none ends
// the list. Inlined, so that the probes unroll and the pattern stays in a
// register. It takes the closure by reference: passed by value, it would be
// copied, which clang does with a call to memcpy where it does not optimise.
template <typename Counting, std::size_t chunks, typename EndsAt>
[[gnu::always_inline]] inline std::size_t countChunks(const unsigned char *p,
                                                      const EndsAt &endsAt,
                                                      typename Counting::Tally &tallies,
                                                      typename Counting::Pattern pattern)
{
    std::size_t before = 0;
#pragma GCC unroll 16
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
#pragma GCC unroll 16
        for (std::size_t k = 0; k < Counting::size; ++k) {
            // Every character before p[before] is known not to end the list,
            // so p[before] lies in it.
            if (endsAt(p + before)) {
                return before;
            }
            ++before;
        }
        // The chunk's characters are the `size` probed last.
        Counting::add(tallies, p + before - Counting::size, pattern);
    }
    return before;
}

// Chunks to a block, where the scan probes `unroll` chunks a step: as many
// as the counting's tallies take, in whole steps.
template <typename Counting, std::size_t unroll>
constexpr std::size_t blockChunks()
{
    return Counting::mostChunks / unroll * unroll;
}

// The first block starts with fewer than a chunk counted: it cannot pass the
// cap, not even if all its characters are separators.
template <typename Counting>
constexpr bool firstBlockBelowTheCap()
{
    return (Counting::mostChunks + 1) * Counting::size <= static_cast<std::size_t>(countCap);
}
static_assert(firstBlockBelowTheCap<Words>(), "the word counting's first block cannot pass the cap");
#if INIELEMENTCOUNT_VECTORS
static_assert(firstBlockBelowTheCap<Vectors>(), "the vector counting's first block cannot pass the cap");
#endif

// Counts the characters equal to `counted` before the end of the list, which
// `endsAt` recognises, stopping at the cap; the probes go `unroll` chunks a
// step.
template <typename Counting, std::size_t unroll, typename EndsAt>
INIELEMENTCOUNT_INLINE inline int32_t scan(const unsigned char *text, unsigned char counted, EndsAt endsAt)
{
    const unsigned char *p = text;
    int32_t count = 0;
    const typename Counting::Pattern pattern = Counting::pattern(counted);

    // Where chunks are aligned, the characters before the first aligned
    // address one at a time, probed as every character is; fewer than a
    // chunk, they cannot reach the cap.
    if (!loadsAnyAddress) {
        for (; reinterpret_cast<std::uintptr_t>(p) % Counting::size != 0; ++p) {
            if (endsAt(p)) {
                return count;
            }
            count += *p == counted ? 1 : 0;
        }
    }

    // A block is no longer than one that cannot pass the cap, not even a
    // block of nothing but separators: every character of it up to the end
    // of the list is one the scan reads. Its end is where a count of its
    // chunks runs out, a branch that a predictor misses once a block, so the
    // blocks are as long as the tallies allow. The first block is below the
    // cap (firstBlockBelowTheCap).
    constexpr std::size_t mostChunks = blockChunks<Counting, unroll>();
    constexpr std::size_t step = unroll * Counting::size;
    const unsigned char *const first = p;
    // cppcheck-suppress unreadVariable ; each block sets it before the end reads it
    const unsigned char *block = p;
    typename Counting::Tally tallies{};
    std::size_t chunks = mostChunks;
    // cppcheck-suppress unreadVariable ; each probe sets it before the end reads it
    std::size_t before = 0;
    do {
        block = p;
        tallies = typename Counting::Tally{};
        do {
            before = countChunks<Counting, unroll>(p, endsAt, tallies, pattern);
            if (before != step) {
                goto end;
            }
            p += step;
            chunks -= unroll;
        } while (chunks != 0);
        count += Counting::matches(tallies, static_cast<std::size_t>(p - block));
        const auto room = static_cast<std::size_t>(countCap - count) / Counting::size;
        chunks = (room < mostChunks ? room : mostChunks) / unroll * unroll;
    } while (__builtin_expect(chunks != 0, 1));

    // Near the cap, one character at a time, the cap tested before each; p
    // lies in the list, since every character before it is known not to end it.
    for (; count < countCap; ++p) {
        if (endsAt(p)) {
            return count;
        }
        count += *p == counted ? 1 : 0;
    }
    return count;

end:
    // Every probe's exit leads here, with the position of the end in a
    // register: without this the end path is copied into each probe's exit,
    // made for its position, four times the code, and no faster.
    INIELEMENTCOUNT_OPAQUE(before);
    assume(before < step);  // a probe's exit
    // The list's first chunk has no whole chunk before the end: countFirst
    // reads only the characters before it. A step is a chunk or more, so
    // the first chunk is in the first step.
    if (p == first && before < Counting::size) {
        return count + Counting::countFirst(first, before, counted);
    }
    // The characters of the last chunk before p[before] are the last ones of
    // the `size` before p[before], which lie in the list: a whole chunk comes
    // before them.
    Counting::addLast(tallies, p + before - Counting::size, pattern, before % Counting::size);
    return count + Counting::matches(tallies, static_cast<std::size_t>(p - block) + before);
}

// A character in a whole register. For MIPS the compiler clears the upper
// bits of the OR of two characters once more before it tests it, one
// instruction a probe; kept from the optimiser's sight, the register is
// tested as it is. Elsewhere that would keep the next probe from reusing the
// load of its first character.
unsigned int wide(unsigned char c)
{
#if defined(__mips__)
    unsigned int value = c;
    INIELEMENTCOUNT_OPAQUE(value);
    return value;
#else
    return c;
#endif
}

// Chunks that the scan probes a step: a vector in the delimited form, in the
// fewest code lines; 64 characters in the doubled form, where a vector a step
// ran at two thirds of the speed on the key names of real files on x86-64,
// though it runs as many instructions; and 64 characters of words, for which
// a loop over fewer runs more instructions a character than the words'
// counts. Two exceptions, for words of 4 characters: 128 characters in the
// delimited form where chunks are aligned, where a step of 64 took ARMv5 5%
// more instructions a character (and 128 took 64-bit SPARC 4% more); and 8
// words where the word counting is the fallback of a library that chooses
// at load time, where 16 made the library's code a third larger.
#if defined(INIELEMENTCOUNT_CHOOSES_AT_LOAD)
constexpr bool wordsAreAFallback = true;
#else
constexpr bool wordsAreAFallback = false;
#endif
// Characters a step of `Counting` probes in the doubled form, and words in
// the delimited form.
template <typename Counting>
constexpr std::size_t stepCharacters()
{
    return wordsAreAFallback && Counting::size < vectorSize ? 32 : 64;  // 32: 8 words of 4
}
template <typename Counting>
constexpr std::size_t delimitedStep()
{
    return Counting::size >= vectorSize
               ? 1
               : (!loadsAnyAddress && Counting::size == 4 ? 128 : stepCharacters<Counting>()) / Counting::size;
}
template <typename Counting>
constexpr std::size_t doubledStep()
{
    return stepCharacters<Counting>() / Counting::size;
}

// Counts with `Counting` in the form that the two characters choose.
template <typename Counting>
INIELEMENTCOUNT_INLINE inline int32_t countSeparators(const char *text, char separator, char terminator)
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
        return scan<Counting, delimitedStep<Counting>()>(p, sep, [end](const unsigned char *q) { return *q == end; });
    }
    // Doubled: the list ends at the first pair of terminators, and every
    // terminator before that pair is a separator. Reading q[1] is safe: `q`
    // lies in the list and is not its last character, since the last is the
    // second of a pair whose first was probed before it.
    if (loadsAnyAddress) {
        // Both halves of `pair` are the terminator, so the byte order does
        // not matter.
        const auto pair = static_cast<uint16_t>(end * 0x0101U);
        return scan<Counting, doubledStep<Counting>()>(
            p, end, [pair](const unsigned char *q) { return load<uint16_t>(q) == pair; });
    }
    // Where chunks are aligned, each character once, against the
    // terminator: q[1] here is q[0] of the next probe, whose load the
    // compiler keeps. NUL, this form's usual terminator, is a constant of its
    // own, which takes a step off each probe and each chunk's count.
    if (end == 0) {
        return scan<Counting, doubledStep<Counting>()>(
            p, 0, [](const unsigned char *q) { return (wide(q[0]) | wide(q[1])) == 0; });
    }
    return scan<Counting, doubledStep<Counting>()>(
        p, end, [end](const unsigned char *q) { return ((q[0] ^ end) | (q[1] ^ end)) == 0; });
}
#pragma GCC diagnostic pop

}  // namespace

#if defined(INIELEMENTCOUNT_CHOOSES_AT_LOAD)
#include <cpuid.h>

namespace {

int32_t countWithWords(const char *text, char separator, char terminator)
{
    return countSeparators<Words>(text, separator, terminator);
}

// The vector counting, built for SSE2 with what is inlined into it.
INIELEMENTCOUNT_SSE2 int32_t countWithVectors(const char *text, char separator, char terminator)
{
    return countSeparators<Vectors>(text, separator, terminator);
}

}  // namespace

// The counting that the processor runs: vectors where it has SSE2, words
// where it has not. The dynamic loader (or a static program's start-up) calls
// this once, when it binds iniElementCount, and every call goes straight to
// what it gave: the choice lives in the program's relocations, and the library
// keeps nothing. __get_cpuid is inline assembly in a static function of
// <cpuid.h>: at most a call to the library's own copy of it. The ifunc
// attribute names the resolver by its symbol, which the asm label gives it
// for GCC and clang alike (clang finds no static function by a plain name,
// and sees no use of it), and which says what it needs. In a static program
// the resolver runs before the start-up has set up the thread pointer, so it
// reads no thread's data: the stack protector's canary is such data.
//
// Linked from the static archive, the choice is made by the program's own
// start-up, and only glibc's makes it (it applies the IRELATIVE relocation).
// Without glibc (musl, a program with no C library or a start-up of its
// own), every call would go to the resolver itself and give an address, not
// a count. So the archive's resolver also names a function that glibc alone
// has, gnu_get_libc_version, without calling it: without glibc the link
// fails, naming the archive and this resolver.
#if defined(INIELEMENTCOUNT_STATIC)
#include <gnu/libc-version.h>
#endif
#define INIELEMENTCOUNT_RESOLVER "iniElementCount_needs_glibc_start_up_or_INIELEMENTCOUNT_COUNTING_words"
__attribute__((used)) static int32_t (*chooseCounting())(const char *, char, char) __asm__(INIELEMENTCOUNT_RESOLVER);
static int32_t (*chooseCounting())(const char *, char, char)
{
#if defined(INIELEMENTCOUNT_STATIC)
    __asm__ volatile("" : : "r"(gnu_get_libc_version));
#endif
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    const bool sse2 = __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (edx & bit_SSE2) != 0;
    return sse2 ? countWithVectors : countWithWords;
}

int32_t iniElementCount(const char *text, char separator, char terminator)
    __attribute__((ifunc(INIELEMENTCOUNT_RESOLVER)));
#else
// The DLL exports the function by its .def file, which link-time
// optimisation does not read: without dllexport, it finds no use of the
// function and drops it.
#if defined(_WIN32) && !defined(INIELEMENTCOUNT_STATIC)
#define INIELEMENTCOUNT_DLL_EXPORT __declspec(dllexport)
#else
#define INIELEMENTCOUNT_DLL_EXPORT
#endif
INIELEMENTCOUNT_DLL_EXPORT INIELEMENTCOUNT_SSE2 int32_t iniElementCount(const char *text,
                                                                        char separator,
                                                                        char terminator)
{
    return countSeparators<TargetCounting>(text, separator, terminator);
}
#endif
