// The ways of counting that the library is measured against, each with the
// reason it is there. The library's own builds come first.
#pragma once

#include <cstddef>
#include <cstdint>

using Count = int32_t (*)(const char *, char, char);
using CountKnown = int32_t (*)(const char *, std::size_t, char);

extern "C" {
// The library's scan built again, the same way, under another name: what a
// figure moves by the machine and the link alone.
int32_t iniElementCountCopy(const char *text, char separator, char terminator);
// The scan counting with words on every target, built from the library's
// source under this name (the library counts with vectors where the target
// has them), so that both countings run in one benchmark.
int32_t iniElementCountWords(const char *text, char separator, char terminator);
// Another version of the scan's source, where the build names one
// (INIELEMENTCOUNT_BENCH_BASELINE): the previous release, so that a change is
// measured against it in one run.
int32_t iniElementCountBaseline(const char *text, char separator, char terminator);
}

// The scan exactly as its steps read, one character at a time: the cap
// tested before every character, the form tested at every character. What
// the library must beat, and what a user would write first.
int32_t plainLoop(const char *text, char separator, char terminator);

// Delimited form, as a C programmer counts it: strchr finds the end, then
// std::count counts the separators before it.
int32_t strchrCount(const char *text, char separator, char terminator);

// Doubled form with NUL, as C programs walk such lists: strlen from element
// to element until an empty one.
int32_t strlenWalk(const char *text, char separator, char terminator);

// Both forms, where the caller already knows how many characters stand
// before the end of the list (a std::string or std::string_view holds it):
// std::count over them, with no end to look for.
int32_t countKnownLength(const char *text, std::size_t length, char separator);

// Delimited form ended by NUL, as a GLib program counts it: split the list
// into a vector of new strings and take its length (glib_split.cpp).
int32_t glibSplit(const char *text, char separator, char terminator);

// The least that any scan keeping the read contract does: one compare and
// branch a character for the end of the list (a pair of characters in the
// doubled form, as the scan compares them), 16 unrolled a step, nothing
// counted. It gives where the list ends, not a count: a floor to time the
// library against, not a way of counting.
int32_t probeFloor(const char *text, char separator, char terminator);
