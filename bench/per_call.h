// The time of a call on each real value of the corpus, one call after another
// and after other work, with every implementation timed in every repetition.
#pragma once

#include <string>
#include <vector>

#include "workloads.h"

// Times the workloads whose values are called each on its own (every Calls
// but inPoolOrder) and writes per-call.json to `output`: for each workload and
// implementation the nanoseconds a call of every repetition. In each
// repetition every implementation is timed in turn, in an order shuffled anew
// for each repetition (an implementation timed always after the same other
// one took up to a tenth longer), so that a change of the machine's load
// moves them together and a ratio taken within a repetition holds still.
// The library's identical copy is timed beside it: the median of the
// repetitions' ratios of the two, which the file keeps, is how far the
// machine alone moves a figure.
void timePerCall(const std::vector<Workload> &workloads,
                 int repetitions,
                 const std::string &baseline,
                 const std::string &output);
