// How the benchmark times calls: the loops that make them, one after another
// or each after the other work of a parser, and the clock that times a call
// alone. Every implementation is called from the same loops, through the
// same call site, whose Call then calls it directly, as a program does
// (through the PLT where the library's function is an indirect one): with a
// loop of its own for each, where the link put the loop moved a cold call by
// a fifth between two identical functions. What a call is given is read
// before the clock starts.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "workloads.h"

// 64 KiB of other code run: the next 1024 of a ring of 2048 small functions.
std::uint32_t runOtherCode(std::uint32_t x);

// 1 MiB of other data read: a byte of every cache line of the next of eight
// buffers.
std::uint32_t readOtherData();

// A clock for one call, read so that nothing before or after the call
// overlaps it: the processor's time-stamp counter between fences on x86, the
// steady clock elsewhere (which only the x86 builds time with).
std::uint64_t ticks();

struct TickClock {
    double secondsPerTick;
    std::uint64_t emptyInterval;  // the ticks between two reads with nothing between them
};

// The clock's rate and the cost of reading it, measured once.
const TickClock &tickClock();

// A workload's lists in the order they are called, ready for the timed loops.
struct CallSequence {
    std::vector<const char *> texts;
    std::vector<std::size_t> lengths;  // before the end of each list
    std::vector<std::size_t> bytes;    // up to and including it
    char separator;
    char terminator;
};

CallSequence sequenceOf(const Workload &w);

// One implementation's call, given all that any implementation takes: a
// small function that calls the implementation directly (implementations.cpp).
using Call = int32_t (*)(const char *text, std::size_t length, char separator, char terminator);

// Google Benchmark's loop over a workload of lists of one size, in the order
// of their pool.
void timeInPoolOrder(benchmark::State &state, const CallSequence &s, double bytesPerCall, Call call);

// The nanoseconds a call of the next `calls` calls from `next` on, one after
// another, timed together.
double timeOneAfterAnother(const CallSequence &s, std::size_t &next, std::size_t calls, Call call);

// The mean nanoseconds of the next `calls` calls from `next` on, each made
// after 64 KiB of other code or 1 MiB of other data (`after`), and after the
// parser has read the value, and timed alone.
double timeAfterOtherWork(const CallSequence &s, std::size_t &next, std::size_t calls, Calls after, Call call);
