// The ways of counting that the benchmark times (peers.h), with what each
// applies to and how the loops of timing.h call it.
#pragma once

#include <vector>

#include "timing.h"
#include "workloads.h"

struct Implementation {
    const char *name;   // as the benchmarks' names carry it
    bool nulEndedOnly;  // counts only lists ended by NUL
    bool givesCount;    // gives the count: all but the floor
    Call call;          // calls it directly
};

// The implementations that count lists of `form` ended by `terminator`; the
// library's first, its identical copy second.
std::vector<Implementation> implementationsFor(Form form, char terminator);
