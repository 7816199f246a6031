#include "timing.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace {

// 1024 small functions, each on a 64-byte line of its own (the benchmark is
// built with -falign-functions=64), called in turn. Each time they are the
// next 1024 of a ring of 2048, so that the code run before a call stands at
// many distances from the function called, and not only at the one the link
// chose: at some distances the two crowd the same sets of the processor's
// branch and fetch structures, and a call took twice as long. They differ in
// length, so that their branches do not all stand at one offset within a line
// either.
template <std::size_t N>
__attribute__((noinline)) std::uint32_t otherCode(std::uint32_t x)
{
    for (std::size_t step = 0; step <= N % 4; ++step) {
        x = (x ^ (x >> 7)) * static_cast<std::uint32_t>(2 * N + 1);
    }
    return x;
}

template <std::size_t... N>
constexpr std::array<std::uint32_t (*)(std::uint32_t), sizeof...(N)> otherCodeRing(std::index_sequence<N...>)
{
    return {{&otherCode<N>...}};
}

}  // namespace

CallSequence sequenceOf(const Workload &w)
{
    CallSequence s{{}, {}, {}, w.separator, w.terminator};
    for (std::size_t i : w.order) {
        s.texts.push_back(w.list(i));
        s.lengths.push_back(w.lengths[i]);
        s.bytes.push_back(w.bytes(i));
    }
    return s;
}

std::uint32_t runOtherCode(std::uint32_t x)
{
    static constexpr auto ring = otherCodeRing(std::make_index_sequence<2048>());
    static std::size_t start = 0;
    start = (start + 613) % ring.size();  // 613 is prime: every start comes in turn
    for (std::size_t i = 0; i < ring.size() / 2; ++i) {
        x = ring[(start + i) % ring.size()](x);
    }
    return x;
}

// Whether a line of the scan outlives such a walk in a cache of about 1 MiB
// depends on where the walked pages lie in physical memory; each walk takes
// the next of eight buffers, so that a run sees many such layouts, not the
// luck of one.
std::uint32_t readOtherData()
{
    constexpr std::size_t buffers = 8;
    constexpr std::size_t size = std::size_t{1} << 20;
    static const std::vector<unsigned char> data(buffers * size, 1);
    static std::size_t next = 0;
    const unsigned char *buffer = data.data() + next * size;
    next = (next + 1) % buffers;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < size; i += 64) {
        sum += buffer[i];
    }
    return sum;
}

std::uint64_t ticks()
{
#if defined(__i386__) || defined(__x86_64__)
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    asm volatile("lfence\n\trdtsc\n\tlfence" : "=a"(low), "=d"(high) : : "memory");
    return (std::uint64_t{high} << 32) | low;
#else
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
#endif
}

const TickClock &tickClock()
{
    static const TickClock clock = [] {
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t first = ticks();
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(50)) {
        }
        const std::uint64_t last = ticks();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::vector<std::uint64_t> empty(10001);
        for (std::uint64_t &t : empty) {
            const std::uint64_t before = ticks();
            t = ticks() - before;
        }
        std::nth_element(empty.begin(), empty.begin() + 5000, empty.end());
        return TickClock{elapsed.count() / static_cast<double>(last - first), empty[5000]};
    }();
    return clock;
}

void timeInPoolOrder(benchmark::State &state, const CallSequence &s, double bytesPerCall, Call call)
{
    std::size_t next = 0;
    for (auto _ : state) {
        const char *text = s.texts[next];
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(call(text, s.lengths[next], s.separator, s.terminator));
        next = next + 1 == s.texts.size() ? 0 : next + 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * bytesPerCall));
}

double timeOneAfterAnother(const CallSequence &s, std::size_t &next, std::size_t calls, Call call)
{
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t c = 0; c < calls; ++c) {
        const char *text = s.texts[next];
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(call(text, s.lengths[next], s.separator, s.terminator));
        next = next + 1 == s.texts.size() ? 0 : next + 1;
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(calls);
}

double timeAfterOtherWork(const CallSequence &s, std::size_t &next, std::size_t calls, Calls after, Call call)
{
    const TickClock &clock = tickClock();
    std::uint32_t sink = 0;
    std::uint64_t total = 0;
    for (std::size_t c = 0; c < calls; ++c) {
        const char *text = s.texts[next];
        std::size_t length = s.lengths[next];
        sink += after == Calls::afterOtherCode ? runOtherCode(sink) : readOtherData();
        for (std::size_t j = 0; j < s.bytes[next]; ++j) {
            sink += static_cast<unsigned char>(text[j]);
        }
        // What the call is given is in registers before it is timed: only the
        // call's own reads and branches can miss.
        benchmark::DoNotOptimize(sink);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(length);
        const std::uint64_t start = ticks();
        benchmark::DoNotOptimize(call(text, length, s.separator, s.terminator));
        const std::uint64_t took = ticks() - start;
        total += took > clock.emptyInterval ? took - clock.emptyInterval : 0;
        next = next + 1 == s.texts.size() ? 0 : next + 1;
    }
    return 1e9 * clock.secondsPerTick * static_cast<double>(total) / static_cast<double>(calls);
}
