#pragma once

#include <cstddef>
#include <string>

#include "support/placement.h"

// Compares iniElementCount with the model. Each text is cut to the characters
// that the model says the scan may read, and placed so that reading any other
// character faults or is reported: always at the edge of unreadable memory,
// behind 0 to `shifts` - 1 characters that the scan passes over, which moves
// the list against the scan's chunks; and in the places that `also` names.
class Checker {
public:
    enum Placement : unsigned {
        // The first character right after unreadable memory.
        rightAfterUnreadable = 1,
        // Heap blocks of exactly the text's size, at each start offset within
        // the scan's widest chunk, where AddressSanitizer and valgrind see a
        // read past either end.
        inExactHeapBlocks = 2,
    };

    Checker(std::size_t longest, std::size_t shifts, unsigned also);

    // Checks `text`, which holds the end of its list; reports the first ten
    // mismatches as test failures, naming the text by `what` and its start.
    void check(const std::string &text, char separator, char terminator, const std::string &what = "");

private:
    Cliff cliff_;
    std::size_t shifts_;
    unsigned also_;
    int failures_ = 0;
};
