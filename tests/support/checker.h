#pragma once

#include <cstddef>
#include <string>

#include "support/placement.h"

// Compares iniElementCount with the model. Each text is cut to the characters
// that the model says the scan may read, and placed so that reading any other
// character faults or is reported:
// - at the edge of unreadable memory, behind 0 to `shifts` - 1 characters that
//   the scan passes over, which moves the list against the scan's words;
// - with its first character right after unreadable memory (only with `front`);
// - in heap blocks of exactly its size, at each start offset within the
//   scan's largest chunk, where AddressSanitizer and valgrind see a read past
//   either end (only with `heap`).
class Checker {
public:
    struct Placements {
        std::size_t shifts;
        bool front;
        bool heap;
    };

    Checker(std::size_t longest, Placements placements);

    // Checks `text`, which holds the end of its list; reports the first ten
    // mismatches as test failures, naming the text by `what` and its start.
    void check(const std::string &text, char separator, char terminator, const std::string &what = "");

private:
    Cliff cliff_;
    Placements placements_;
    int failures_ = 0;
};
