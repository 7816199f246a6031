// The lists that the benchmark times and the instruction counts count: lists
// shaped like real ones (random element lengths, long elements, windows of
// the real .desktop lists) from 16 bytes to 30000, fixed element lengths at
// 4096 bytes, in both forms, and the corpus's own values and key groups, each
// as a call of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

enum class Form { delimited, doubled };

// The bytes of the longest lists made.
constexpr std::size_t longestList = 30000;

// Lists of one size lie one after another in a pool of 256 KiB, at every
// offset within a vector or a cache line, and are called in the pool's order,
// so that no predictor learns one list by heart. The corpus's own values are
// called in a long shuffled order, each value the same number of times.
struct Workload {
    Form form;
    std::string shape;  // uniform1-24, ..., desktop, fixed1, ..., fixed64, desktop-values, desktop-groups
    std::size_t size;   // bytes of each list, its end included; 0 where they are the corpus's own
    char separator;
    char terminator;
    std::string pool;
    std::vector<std::size_t> starts;
    std::vector<std::size_t> lengths;  // of each list, before its end
    std::vector<std::size_t> order;    // the lists in the order they are called

    const char *list(std::size_t i) const
    {
        return pool.data() + starts[i];
    }
    // The characters of list i up to and including its end.
    std::size_t bytes(std::size_t i) const
    {
        return lengths[i] + (form == Form::doubled ? 2 : 1);
    }
    double bytesPerCall() const;
};

// The name of the benchmark of `implementation` on `w`, the one place that
// builds it: FORM/SHAPE/IMPLEMENTATION/SIZE, SIZE being the lists' bytes or
// "call", where each value is a call of its own. report.py reads it.
std::string benchmarkName(const Workload &w, const std::string &implementation);

// The .desktop files of a folder, read in the order of their names (see
// readCorpus).
struct Corpus {
    std::string lines;                // the ';' lists' lines, each ended by its newline
    std::vector<std::size_t> values;  // where each list's value starts in `lines`
    std::string groups;               // each group's key names ended by NUL, the group closed by one more
    std::vector<std::size_t> groupStarts;
    std::string lists;  // the lists' values as one stream, without their ends
    std::string keys;   // the key names as one stream, each ended by NUL

    bool empty() const
    {
        return lists.empty() || keys.empty();
    }
};

Corpus readCorpus(const std::string &dir);

// Every workload that `wanted` accepts, which is given each one before its
// lists are made (its form, shape and size set), so that the lists of
// the others are not made at all.
std::vector<Workload> makeWorkloads(const Corpus &corpus, const std::function<bool(const Workload &)> &wanted);
