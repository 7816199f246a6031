// iniElementCount against the plain byte loop and what its users would write
// instead (implementations.h), on lists shaped like real ones (workloads.h),
// in both forms. Every implementation must give the same count on every list
// before anything is timed. Lists of one size are timed by Google Benchmark;
// the corpus's own values, each a call of its own, by timePerCall (per_call.h).
//
// usage: iniElementCount_bench --corpus=DIR [--per-call=FILE [--per-call-repetitions=N] | benchmark flags]
//   DIR holds the .desktop files whose ';' lists and key names are measured;
//   --per-call times the values, each a call, into FILE instead of the lists
//   of one size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "implementations.h"
#include "iniElementCount.h"
#include "per_call.h"
#include "timing.h"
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
            for (std::size_t i = 0; impl.givesCount && i < w.starts.size(); ++i) {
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
    std::printf("every implementation agrees on all %zu lists\n", lists);
    return true;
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
        timePerCall(workloads, perCallRepetitions, INIELEMENTCOUNT_BENCH_BASELINE_NAME, perCall);
        return 0;
    }

    static std::vector<CallSequence> sequences;  // alive while the benchmarks run
    sequences.reserve(workloads.size());
    for (const Workload &w : workloads) {
        if (w.calls != Calls::inPoolOrder) {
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
