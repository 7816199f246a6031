/*
 * Times a set of implementations on one workload after another and prints the figures as JSON.
 * timePerCall opens the output, then hands each workload it does not skip to timeCell, which lays
 * out the calls, times the implementations repetition by repetition and reduces the first two to
 * one ratio. A cell is printed before the next is timed, so only one cell's figures are held at
 * once.
 */
#include "per_call.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>

#include "implementations.h"
#include "timing.h"

namespace {

// Sorts its own copy, so the caller's values keep their order. Needs at least one value; for 1, 2,
// 3, 10 it gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// How many calls a repetition makes of each implementation: a whole turn of
// the order one call after another; after other work as many as take about
// as long.
std::size_t callsPerRepetition(const Workload &w)
{
    switch (w.calls) {
    case Calls::afterOtherData:
        return 1024;
    case Calls::afterOtherCode:
        return 4096;
    default:
        return w.order.size();
    }
}

struct Cell {
    std::vector<Implementation> implementations;
    std::vector<std::vector<double>> nanoseconds;  // [implementation][repetition]
    double copyRatio;                              // the median of iniElementCount_copy / iniElementCount
};

Cell timeCell(const Workload &w, int repetitions)
{
    // Holds pointers into w's pool, so w must outlive it unchanged.
    const CallSequence sequence = sequenceOf(w);
    Cell cell{implementationsFor(w.form, w.terminator), {}, 0};
    cell.nanoseconds.assign(cell.implementations.size(), {});
    // The timing loops advance these positions by reference. With one for each implementation, all
    // meet the same lists in a repetition, whatever the shuffle: at 1024 calls, repetition 3 (from
    // 0) starts at 3072 for each.
    std::vector<std::size_t> next(cell.implementations.size(), 0);
    const std::size_t calls = callsPerRepetition(w);
    std::vector<std::size_t> order(cell.implementations.size());
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(static_cast<std::mt19937::result_type>(repetitions));  // NOLINT(cert-msc51-cpp): repeatable
    for (int r = 0; r < repetitions; ++r) {
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t i : order) {
            const Implementation &impl = cell.implementations[i];
            cell.nanoseconds[i].push_back(w.calls == Calls::oneAfterAnother
                                              ? timeOneAfterAnother(sequence, next[i], calls, impl.call)
                                              : timeAfterOtherWork(sequence, next[i], calls, w.calls, impl.call));
        }
    }
    // The library is first, its copy second.
    std::vector<double> ratios;
    // Pairs times of the same repetition: 10, 20, 10 against 11, 20, 10 give 1.1, 1, 1 and a
    // median of 1.
    for (int r = 0; r < repetitions; ++r) {
        ratios.push_back(cell.nanoseconds[1][static_cast<std::size_t>(r)] /
                         cell.nanoseconds[0][static_cast<std::size_t>(r)]);
    }
    cell.copyRatio = median(ratios);
    return cell;
}

}  // namespace

void timePerCall(const std::vector<Workload> &workloads,
                 int repetitions,
                 const std::string &baseline,
                 const std::string &output)
{
    // Opened before any timing, so a bad path fails at once.
    std::FILE *out = std::fopen(output.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", output.c_str());
        return;
    }
    std::fprintf(
        out, "{\n  \"baseline\": \"%s\",\n  \"repetitions\": %d,\n  \"cells\": [", baseline.c_str(), repetitions);
    const char *separator = "";
    for (const Workload &w : workloads) {
        // timeCell has no pool-order loop: it would time such a workload as if after other data.
        if (w.calls == Calls::inPoolOrder) {
            continue;
        }
        const Cell cell = timeCell(w, repetitions);
        std::fprintf(
            stderr, "%s: the copy at %.3f of the scan\n", benchmarkName(w, "iniElementCount").c_str(), cell.copyRatio);
        std::fprintf(out,
                     "%s\n    {\"bytes_per_call\": %.3f, \"copy_ratio\": %.4f, \"nanoseconds\": {",
                     separator,
                     w.bytesPerCall(),
                     cell.copyRatio);
        for (std::size_t i = 0; i < cell.implementations.size(); ++i) {
            std::fprintf(
                out, "%s\n      \"%s\": [", i == 0 ? "" : ",", benchmarkName(w, cell.implementations[i].name).c_str());
            for (std::size_t r = 0; r < cell.nanoseconds[i].size(); ++r) {
                std::fprintf(out, "%s%.3f", r == 0 ? "" : ", ", cell.nanoseconds[i][r]);
            }
            std::fprintf(out, "]");
        }
        std::fprintf(out, "}}");
        // Set only once a cell is written, so skipped workloads leave no stray comma.
        separator = ",";
    }
    std::fprintf(out, "\n  ]\n}\n");
    std::fclose(out);
}
