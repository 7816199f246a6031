#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a scan of a list must give, worked out from the definition of the two
// list forms rather than by stepping through the text as the scan does.
struct ExpectedScan {
    int32_t count;         // separators before the end of the list, capped
    std::size_t lastRead;  // index of the last character the scan may read
};

// `text` must hold the end of its list: a terminator in the delimited form, two
// terminators in a row in the doubled form.
ExpectedScan expectedScan(const std::string &text, char separator, char terminator);
