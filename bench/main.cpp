// iniElementCount against the plain byte loop and what its users would write
// instead (implementations.h), on lists shaped like real ones (workloads.h),
// in both forms. Every implementation must give the same count on every list
// before anything is timed. Lists of one size are timed by Google Benchmark;
// the corpus's own values, each a call of its own, by timePerCall.
//
// Every implementation is called from the same loops, through the same call
// site, whose Call then calls it directly, as a program does (through the PLT
// where the library's function is an indirect one): with a loop of its own
// for each, where the link put the loop moved a call by a fifth between two
// identical functions.
//
// The values are timed warm, one call after another, and cold: each call
// timed alone, after the machine has walked other data or run other code,
// as a program calls the library between its own work.
//
// usage: iniElementCount_bench --corpus=DIR [--per-call=FILE [--per-call-repetitions=N] | benchmark flags]
//   DIR holds the .desktop files whose ';' lists and key names are measured;
//   --per-call times the values, each a call, into FILE instead of the lists
//   of one size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "implementations.h"
#include "iniElementCount.h"
#include "workloads.h"

namespace {

#ifndef INIELEMENTCOUNT_BENCH_BASELINE_NAME
#define INIELEMENTCOUNT_BENCH_BASELINE_NAME ""
#endif

// Whether every implementation gives the library's count on every list.
bool agree(const std::vector<Workload> &workloads)
{
    std::size_t lists = 0;
    for (const Workload &w : workloads) {
        for (const Implementation &impl : implementationsFor(w.form, w.terminator)) {
            if (!impl.counts) {
                continue;
            }
            for (std::size_t i = 0; i < w.starts.size(); ++i) {
                const int32_t expected = iniElementCount(w.list(i), w.separator, w.terminator);
                const int32_t got = impl.call(w.list(i), w.lengths[i], w.separator, w.terminator);
                if (got != expected) {
                    std::fprintf(stderr,
                                 "%s: counts %d, iniElementCount %d\n",
                                 benchmarkName(w, impl.name).c_str(),
                                 static_cast<int>(got),
                                 static_cast<int>(expected));
                    return false;
                }
                ++lists;
            }
        }
    }
    std::printf("every implementation that counts agrees on all %zu lists\n", lists);
    return true;
}

// Keeps the text that a timed loop passes from the optimiser's sight, so that
// it loads the text as a caller does. benchmark::DoNotOptimize does so with
// "+m,r", with which GCC 12 lost such a pointer held in a register across
// a call (Google Benchmark 1.7).
void opaque(const char *&text)
{
    asm volatile("" : "+r"(text));
}

// A workload's lists in the order they are called, ready for the timed loops.
struct CallSequence {
    std::vector<const char *> texts;
    std::vector<std::size_t> lengths;  // before the end of each list
    char separator;
    char terminator;
};

CallSequence sequenceOf(const Workload &w)
{
    CallSequence s{{}, {}, w.separator, w.terminator};
    for (std::size_t i : w.order) {
        s.texts.push_back(w.list(i));
        s.lengths.push_back(w.lengths[i]);
    }
    return s;
}

// Google Benchmark's loop over a workload of lists of one size, in the order
// of their pool.
void timeInPoolOrder(benchmark::State &state, const CallSequence &s, double bytesPerCall, Call call)
{
    std::size_t next = 0;
    for (auto _ : state) {
        const char *text = s.texts[next];
        opaque(text);
        benchmark::DoNotOptimize(call(text, s.lengths[next], s.separator, s.terminator));
        next = next + 1 == s.texts.size() ? 0 : next + 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * bytesPerCall));
}

// The nanoseconds a call of all the sequence's calls, one after another,
// timed together.
double timeOneAfterAnother(const CallSequence &s, Call call)
{
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t c = 0; c < s.texts.size(); ++c) {
        const char *text = s.texts[c];
        opaque(text);
        benchmark::DoNotOptimize(call(text, s.lengths[c], s.separator, s.terminator));
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(s.texts.size());
}

// Code for the machine to run between two cold calls: 1023 functions, 64 KiB
// at the benchmark's 64-byte alignment, called one after another down a
// tree, each with branches on a value that the predictors have not seen.
template <unsigned depth, unsigned index>
struct OtherCode {
    __attribute__((noinline)) static unsigned run(unsigned x)
    {
        x = (x & 1U) != 0 ? (x * 3U) + index : (x >> 1U) ^ index;
        return OtherCode<depth - 1, (2 * index) + 1>::run(OtherCode<depth - 1, 2 * index>::run(x));
    }
};
template <unsigned index>
struct OtherCode<0, index> {
    __attribute__((noinline)) static unsigned run(unsigned x)
    {
        x = (x & 1U) != 0 ? (x * 3U) + index : (x >> 1U) ^ index;
        return (x & 2U) != 0 ? x + (index * 2654435761U) : x;
    }
};

// What the machine does before each cold call: walks 1 MiB of other data, a
// byte of each 64, which takes the library's code and the list out of the
// caches but the last level; or runs 64 KiB of other code.
struct Before {
    const char *name;  // the size of the cells' benchmarks
    void (*work)();
};
void walkOtherData()
{
    static const std::vector<unsigned char> data(std::size_t{1} << 20, 1);
    unsigned sum = 0;
    for (std::size_t at = 0; at < data.size(); at += 64) {
        sum += data[at];
    }
    benchmark::DoNotOptimize(sum);
}
void runOtherCode()
{
    static unsigned x = 12345;
    x = OtherCode<9, 1>::run(x);
    benchmark::DoNotOptimize(x);
}
const std::array<Before, 2> coldCells = {{{"call-after-data", walkOtherData}, {"call-after-code", runOtherCode}}};
// Cold calls are this many of the workload's order: each takes the machine's
// work before it too.
constexpr std::size_t coldCalls = 2048;

// A call that does nothing, timed as the others are: what the timer and the
// call alone take, which the cold cells leave out.
__attribute__((noinline)) int32_t nothing(const char * /*text*/, std::size_t /*length*/, char /*sep*/, char /*term*/)
{
    return 0;
}

// The nanoseconds a call of the first coldCalls of the sequence's calls, each
// timed alone after `before` has run.
double timeEachAfter(const CallSequence &s, Call call, const Before &before)
{
    const std::size_t calls = std::min(coldCalls, s.texts.size());
    std::chrono::duration<double, std::nano> took{0};
    for (std::size_t c = 0; c < calls; ++c) {
        before.work();
        const char *text = s.texts[c];
        opaque(text);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(call(text, s.lengths[c], s.separator, s.terminator));
        took += std::chrono::steady_clock::now() - start;
    }
    return took.count() / static_cast<double>(calls);
}

// Writes the nanoseconds of every repetition of each cell of one workload:
// its name, then each implementation's.
void writeCell(std::FILE *out,
               const char *separator,
               const Workload &w,
               const std::vector<std::string> &names,
               const std::vector<std::vector<double>> &nanoseconds)
{
    std::fprintf(out, "%s\n    {\"bytes_per_call\": %.3f, \"nanoseconds\": {", separator, w.bytesPerCall());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::fprintf(out, "%s\n      \"%s\": [", i == 0 ? "" : ",", names[i].c_str());
        for (std::size_t r = 0; r < nanoseconds[i].size(); ++r) {
            std::fprintf(out, "%s%.3f", r == 0 ? "" : ", ", nanoseconds[i][r]);
        }
        std::fprintf(out, "]");
    }
    std::fprintf(out, "}}");
}

// Times the workloads of the corpus's own values and writes per-call.json to
// `output`: for each workload and implementation the nanoseconds a call of
// every repetition, warm (all of the workload's calls one after another) and
// cold (coldCalls of them, each alone after other data or other code, the
// time of a call that does nothing taken off). In each repetition every
// implementation makes the workload's calls in turn, in an order shuffled
// anew for each repetition (an implementation timed always after the same
// other one took up to a tenth longer), so that a change of the machine's
// load moves them together and a ratio taken within a repetition holds
// still; the library's identical copy, timed beside it, shows how still.
bool timePerCall(const std::vector<Workload> &workloads, int repetitions, const std::string &output)
{
    std::FILE *out = std::fopen(output.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", output.c_str());
        return false;
    }
    std::fprintf(out,
                 "{\n  \"baseline\": \"%s\",\n  \"repetitions\": %d,\n  \"cells\": [",
                 INIELEMENTCOUNT_BENCH_BASELINE_NAME,
                 repetitions);
    const char *separator = "";
    for (const Workload &w : workloads) {
        if (w.size != 0) {
            continue;
        }
        const CallSequence sequence = sequenceOf(w);
        const std::vector<Implementation> implementations = implementationsFor(w.form, w.terminator);
        const std::size_t n = implementations.size();
        std::vector<std::string> names;
        for (const Implementation &impl : implementations) {
            names.push_back(benchmarkName(w, impl.name));
        }
        // [implementation][repetition], warm, then each cold cell's
        std::vector<std::vector<double>> warm(n);
        std::vector<std::vector<std::vector<double>>> cold(coldCells.size(), std::vector<std::vector<double>>(n));
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::mt19937 random(static_cast<std::mt19937::result_type>(repetitions));  // NOLINT(cert-msc51-cpp): repeatable
        for (int r = 0; r < repetitions; ++r) {
            std::shuffle(order.begin(), order.end(), random);
            for (std::size_t i : order) {
                warm[i].push_back(timeOneAfterAnother(sequence, implementations[i].call));
            }
            for (std::size_t b = 0; b < coldCells.size(); ++b) {
                const double alone = timeEachAfter(sequence, nothing, coldCells[b]);
                for (std::size_t i : order) {
                    cold[b][i].push_back(timeEachAfter(sequence, implementations[i].call, coldCells[b]) - alone);
                }
            }
        }
        writeCell(out, separator, w, names, warm);
        separator = ",";
        for (std::size_t b = 0; b < coldCells.size(); ++b) {
            std::vector<std::string> coldNames;
            for (const std::string &name : names) {
                coldNames.push_back(name.substr(0, name.rfind('/') + 1) + coldCells[b].name);
            }
            writeCell(out, separator, w, coldNames, cold[b]);
        }
    }
    std::fprintf(out, "\n  ]\n}\n");
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string corpusDir;
    std::string perCall;
    int perCallRepetitions = 15;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--corpus=", 9) == 0) {
            corpusDir = argv[i] + 9;
        } else if (std::strncmp(argv[i], "--per-call=", 11) == 0) {
            perCall = argv[i] + 11;
        } else if (std::strncmp(argv[i], "--per-call-repetitions=", 23) == 0) {
            perCallRepetitions = std::atoi(argv[i] + 23);
        } else {
            args.push_back(argv[i]);
        }
    }
    const Corpus corpus = readCorpus(corpusDir);
    if (corpus.empty()) {
        std::fprintf(stderr, "no .desktop lists found in --corpus=%s\n", corpusDir.c_str());
        return 1;
    }
    static const std::vector<Workload> workloads =  // alive while the benchmarks run
        makeWorkloads(corpus, [](const Workload &) { return true; });
    if (!agree(workloads)) {
        return 1;
    }
    if (!perCall.empty()) {
        return timePerCall(workloads, perCallRepetitions, perCall) ? 0 : 1;
    }

    static std::vector<CallSequence> sequences;  // alive while the benchmarks run
    sequences.reserve(workloads.size());
    for (const Workload &w : workloads) {
        if (w.size == 0) {
            continue;
        }
        sequences.push_back(sequenceOf(w));
        const CallSequence &s = sequences.back();
        for (const Implementation &impl : implementationsFor(w.form, w.terminator)) {
            const double bytesPerCall = w.bytesPerCall();
            const Call call = impl.call;
            benchmark::RegisterBenchmark(
                benchmarkName(w, impl.name).c_str(),
                [&s, bytesPerCall, call](benchmark::State &state) { timeInPoolOrder(state, s, bytesPerCall, call); });
        }
    }
    benchmark::AddCustomContext("baseline", INIELEMENTCOUNT_BENCH_BASELINE_NAME);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
