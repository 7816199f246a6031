// iniElementCount against the plain byte loop and what its users would write
// instead, on lists shaped like real ones: random element lengths, a sweep of
// fixed lengths, long elements and the lists of real .desktop entry files,
// from 16 bytes to 30000, in both forms. Every implementation must give the
// same count on every list before anything is timed.
//
// usage: iniElementCount_bench --corpus=DIR [--list | --once NAME | benchmark flags]
//   DIR holds the .desktop files whose ';' lists and key names are measured.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "iniElementCount.h"
#include "peers.h"
#include "workloads.h"

namespace {

// The other work of a parser between two calls, for the cold modes.

// 64 KiB of code: 1024 small functions, each on a 64-byte line of its own
// (the benchmark is built with -falign-functions=64), called in turn. Each
// time they are the next 1024 of a ring of 2048, so that the code run before
// a call stands at many distances from the function called, and not only at
// the one the link chose: at some distances the two crowd the same sets of
// the processor's branch and fetch structures, and a call took twice as long.
// They differ in length, so that their branches do not all stand at one
// offset within a line either.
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

// 1 MiB of data, a byte of every cache line read. Whether a line of the scan
// outlives such a walk in a cache of about that size depends on where the
// walked pages lie in physical memory; each walk takes the next of eight
// buffers, so that a run sees many such layouts, not the luck of one.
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

// A cold call is timed alone, by the processor's time-stamp counter read
// between fences, so that nothing before or after it overlaps it; the cost of
// the two reads is measured once and taken off.
std::uint64_t ticks()
{
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    asm volatile("lfence\n\trdtsc\n\tlfence" : "=a"(low), "=d"(high) : : "memory");
    return (std::uint64_t{high} << 32) | low;
}

struct TickClock {
    double secondsPerTick;
    std::uint64_t emptyInterval;  // the ticks between two reads with nothing between them
};

TickClock calibrate()
{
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
    return {elapsed.count() / static_cast<double>(last - first), empty[5000]};
}

// A cold call after another, each after the other work that the workload's
// calls name (Calls). The call is made directly, as a program makes it: through a
// pointer, the target that a predictor would have to guess after the other
// work made the time depend on where the link had put the function.
template <typename Call>
void timeColdCalls(benchmark::State &state, const Workload &w, Call call)
{
    static const TickClock clock = calibrate();
    const bool afterCode = w.calls == Calls::afterOtherCode;
    std::uint32_t sink = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t i = w.order[next];
        const char *text = w.list(i);
        const std::size_t length = w.lengths[i];
        const std::size_t bytes = w.bytes(i);
        sink += afterCode ? runOtherCode(sink) : readOtherData();
        // The parser has just read the value.
        for (std::size_t j = 0; j < bytes; ++j) {
            sink += static_cast<unsigned char>(text[j]);
        }
        // What the call is given is in registers before it is timed: only
        // the call's own reads and branches can miss.
        benchmark::DoNotOptimize(sink);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(length);
        const std::uint64_t start = ticks();
        benchmark::DoNotOptimize(call(text, length));
        const std::uint64_t took = ticks() - start;
        state.SetIterationTime(clock.secondsPerTick *
                               static_cast<double>(took > clock.emptyInterval ? took - clock.emptyInterval : 0));
        next = next + 1 == w.order.size() ? 0 : next + 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * w.bytesPerCall()));
}

using ColdCalls = void (*)(benchmark::State &, const Workload &);

template <Count count>
void coldCalls(benchmark::State &state, const Workload &w)
{
    const char separator = w.separator;
    const char terminator = w.terminator;
    timeColdCalls(state, w, [separator, terminator](const char *text, std::size_t) {
        return count(text, separator, terminator);
    });
}

template <CountKnown count>
void coldCallsKnown(benchmark::State &state, const Workload &w)
{
    const char separator = w.separator;
    timeColdCalls(
        state, w, [separator](const char *text, std::size_t length) { return count(text, length, separator); });
}

struct Implementation {
    const char *name;
    Count count;            // finds the end of the list itself
    CountKnown countKnown;  // or is given the characters before it
    ColdCalls cold;         // times it in the cold modes
    const char *symbol;     // for valgrind --toggle-collect
    bool needsNul;          // applies only to lists ended by NUL
    bool counts;            // gives the count (all but the floor)
};

// The implementations of both forms, then those of one form.
std::vector<Implementation> withTheScans(std::initializer_list<Implementation> ofTheForm)
{
    std::vector<Implementation> all = {
        // Where the kind is chosen at load time, the calls run in the chosen
        // kind's own function, whose name starts with the library's.
        {"iniElementCount", iniElementCount, nullptr, coldCalls<iniElementCount>, "iniElementCount*", false, true},
        {"iniElementCount_words",
         iniElementCountWords,
         nullptr,
         coldCalls<iniElementCountWords>,
         "iniElementCountWords",
         false,
         true},
        {"probe_floor", probeFloor, nullptr, coldCalls<probeFloor>, "probeFloor", false, false},
#ifdef INIELEMENTCOUNT_BENCH_BASELINE
        {"baseline",
         iniElementCountBaseline,
         nullptr,
         coldCalls<iniElementCountBaseline>,
         "iniElementCountBaseline",
         false,
         true},
#endif
        {"plain_loop", plainLoop, nullptr, coldCalls<plainLoop>, "*plainLoop*", false, true},
        {"count_known_length",
         nullptr,
         countKnownLength,
         coldCallsKnown<countKnownLength>,
         "*countKnownLength*",
         false,
         true},
    };
    all.insert(all.end(), ofTheForm);
    return all;
}

const std::vector<Implementation> delimitedImplementations =
    withTheScans({{"strchr+count", strchrCount, nullptr, coldCalls<strchrCount>, "*strchrCount*", false, true},
                  {"g_strsplit", glibSplit, nullptr, coldCalls<glibSplit>, "*glibSplit*", true, true}});
const std::vector<Implementation> doubledImplementations =
    withTheScans({{"strlen_walk", strlenWalk, nullptr, coldCalls<strlenWalk>, "*strlenWalk*", true, true}});

}  // namespace

// With --list, prints each FORM/SHAPE/IMPLEMENTATION/SIZE with the symbol to
// count instructions in; with --once NAME, makes the calls that NAME times,
// once over its lists, for valgrind to count. Otherwise runs Google Benchmark.
int main(int argc, char **argv)
{
    std::string corpusDir;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--corpus=", 9) == 0) {
            corpusDir = argv[i] + 9;
        } else {
            args.push_back(argv[i]);
        }
    }
    const Corpus corpus = readCorpus(corpusDir);
    if (corpus.empty()) {
        std::fprintf(stderr, "no .desktop lists found in --corpus=%s\n", corpusDir.c_str());
        return 1;
    }
    const std::string mode = args.size() > 1 ? args[1] : "";

    // With --once, only the workload of the benchmark named.
    const std::string once = mode == "--once" && args.size() > 2 ? args[2] : "";
    auto implementationsOf = [](const Workload &w) -> const std::vector<Implementation> & {
        return w.form == Form::doubled ? doubledImplementations : delimitedImplementations;
    };
    static const std::vector<Workload> workloads =  // alive while the benchmarks run
        makeWorkloads(corpus, [&](const Workload &w) {
            const std::vector<Implementation> &implementations = implementationsOf(w);
            return mode != "--once" ||
                   std::any_of(implementations.begin(), implementations.end(), [&](const Implementation &impl) {
                       return benchmarkName(w, impl.name) == once;
                   });
        });
    std::size_t lists = 0;
    for (const Workload &w : workloads) {
        for (const Implementation &impl : implementationsOf(w)) {
            if (impl.needsNul && w.terminator != '\0') {
                continue;
            }
            const std::string name = benchmarkName(w, impl.name);
            auto call = [&w, &impl](std::size_t i) {
                return impl.count != nullptr ? impl.count(w.list(i), w.separator, w.terminator)
                                             : impl.countKnown(w.list(i), w.lengths[i], w.separator);
            };
            if (mode == "--list") {
                std::printf("%s %s %.0f %zu\n",
                            name.c_str(),
                            impl.symbol,
                            w.bytesPerCall() * static_cast<double>(w.starts.size()),
                            w.starts.size());
                continue;
            }
            if (mode == "--once") {
                if (name == once) {
                    for (std::size_t i = 0; i < w.starts.size(); ++i) {
                        benchmark::DoNotOptimize(call(i));
                    }
                }
                continue;
            }
            for (std::size_t i = 0; impl.counts && i < w.starts.size(); ++i) {
                const int32_t expected = iniElementCount(w.list(i), w.separator, w.terminator);
                const int32_t got = call(i);
                if (got != expected) {
                    std::fprintf(stderr,
                                 "%s: counts %d, iniElementCount %d\n",
                                 name.c_str(),
                                 static_cast<int>(got),
                                 static_cast<int>(expected));
                    return 1;
                }
                ++lists;
            }
            // Each call takes the next list of the workload's order.
            if (w.calls == Calls::afterOtherCode || w.calls == Calls::afterOtherData) {
                benchmark::RegisterBenchmark(name.c_str(), [&w, impl](benchmark::State &state) { impl.cold(state, w); })
                    ->UseManualTime()
                    ->Iterations(20000);
                continue;
            }
            benchmark::RegisterBenchmark(name.c_str(), [&w, impl](benchmark::State &state) {
                std::vector<const char *> texts;
                std::vector<std::size_t> lengths;
                for (std::size_t i : w.order) {
                    texts.push_back(w.list(i));
                    lengths.push_back(w.lengths[i]);
                }
                std::size_t next = 0;
                if (impl.count != nullptr) {
                    for (auto _ : state) {
                        const char *text = texts[next];
                        benchmark::DoNotOptimize(text);
                        benchmark::DoNotOptimize(impl.count(text, w.separator, w.terminator));
                        next = next + 1 == texts.size() ? 0 : next + 1;
                    }
                } else {
                    for (auto _ : state) {
                        const char *text = texts[next];
                        benchmark::DoNotOptimize(text);
                        benchmark::DoNotOptimize(impl.countKnown(text, lengths[next], w.separator));
                        next = next + 1 == texts.size() ? 0 : next + 1;
                    }
                }
                state.SetBytesProcessed(
                    static_cast<int64_t>(static_cast<double>(state.iterations()) * w.bytesPerCall()));
            });
        }
    }
    if (mode == "--list" || mode == "--once") {
        return 0;
    }
    std::printf("every implementation agrees on all %zu lists\n", lists);

    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
