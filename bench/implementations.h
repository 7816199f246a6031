// The ways of counting that the benchmark times (peers.h), with what each
// applies to and how the benchmark's loops call it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "workloads.h"

// One implementation's call, given all that any implementation takes: a
// small function that calls the implementation directly.
using Call = int32_t (*)(const char *text, std::size_t length, char separator, char terminator);

struct Implementation {
    const char *name;   // as the benchmarks' names carry it
    bool nulEndedOnly;  // counts only lists ended by NUL
    bool counts;        // gives the count (the probe floor gives where the list ends)
    Call call;          // calls it directly
};

// The implementations that count lists of `form` ended by `terminator`; the
// library's first, its identical copy second.
std::vector<Implementation> implementationsFor(Form form, char terminator);
