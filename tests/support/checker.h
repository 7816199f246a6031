#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "support/placement.h"

// Compares iniElementCount with the model. Each text is cut to the characters
// that the model says the scan may read, and placed so that reading any other
// character faults or is reported: always at the edge of unreadable memory,
// behind 0 to `shifts` - 1 characters that the scan passes over, which moves
// the list against the scan's chunks; and in the places that `also` names.
// The unreadable memory grows with the longest text checked.
class Checker {
public:
    enum Placement : std::uint8_t {
        // At the edge of unreadable memory alone.
        atTheEdgeOnly = 0,
        // The first character right after unreadable memory.
        rightAfterUnreadable = 1,
        // Heap blocks of exactly the text's size, at each start offset within
        // the scan's widest chunk, where AddressSanitizer and valgrind see a
        // read past either end.
        inExactHeapBlocks = 2,
    };

    explicit Checker(std::size_t shifts = 1, unsigned also = atTheEdgeOnly);

    // Checks `text`, which holds the end of its list; reports the first ten
    // mismatches as test failures, naming the text by `what` and its start.
    void check(const std::string &text, char separator, char terminator, const std::string &what = "");

private:
    // Room for a text of `size` characters behind the longest shift.
    Cliff &cliffFor(std::size_t size);

    std::unique_ptr<Cliff> cliff_;
    std::size_t room_ = 0;
    std::size_t shifts_;
    unsigned also_;
    int failures_ = 0;
};
