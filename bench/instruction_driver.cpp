// The calls whose instructions qemu-instructions.sh counts under qemu-user,
// which runs no timer that means anything: the first CALLS calls, in the
// workload's order, of the benchmark NAME (iniElementCount or plain_loop on a
// workload of the benchmark's). On stderr it prints where the plain loop lies
// in memory, from which the script finds every function of the program and
// counts the instructions executed in those it names alone, the bytes that
// the calls were given and the sum of their counts.
//
// usage: iniElementCount_instruction_driver --corpus=DIR NAME CALLS

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "iniElementCount.h"
#include "peers.h"
#include "workloads.h"

int main(int argc, char **argv)
{
    if (argc != 4 || std::strncmp(argv[1], "--corpus=", 9) != 0) {
        std::fprintf(stderr, "usage: %s --corpus=DIR NAME CALLS\n", argv[0]);
        return 2;
    }
    const Corpus corpus = readCorpus(argv[1] + 9);
    if (corpus.empty()) {
        std::fprintf(stderr, "no .desktop lists found in %s\n", argv[1]);
        return 1;
    }
    const std::string name = argv[2];
    const unsigned long calls = std::strtoul(argv[3], nullptr, 10);
    struct {
        const char *name;
        Count count;
    } const implementations[] = {{"iniElementCount", iniElementCount}, {"plain_loop", plainLoop}};

    for (const auto &implementation : implementations) {
        const std::vector<Workload> workloads =
            makeWorkloads(corpus, [&](const Workload &w) { return benchmarkName(w, implementation.name) == name; });
        if (workloads.empty()) {
            continue;
        }
        const Workload &w = workloads.front();
        unsigned long long bytes = 0;
        int32_t sum = 0;
        for (unsigned long call = 0; call < calls; ++call) {
            const std::size_t i = w.order[call % w.order.size()];
            sum += implementation.count(w.list(i), w.separator, w.terminator);
            bytes += w.bytes(i);
        }
        std::fprintf(stderr, "%p %llu %ld\n", reinterpret_cast<void *>(plainLoop), bytes, static_cast<long>(sum));
        return 0;
    }
    std::fprintf(stderr, "no benchmark %s\n", name.c_str());
    return 1;
}
