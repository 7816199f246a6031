#include "iniElementCount.h"

namespace {

// The scan stops once the count exceeds this, so the result is at most one more.
constexpr int32_t countLimit = 30000;

}  // namespace

int32_t iniElementCount(const char *text, char separator, char terminator)
{
    if (text == nullptr) {
        return 0;
    }
    // Compare whole 8-bit values, whatever the signedness of char.
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const auto sep = static_cast<unsigned char>(separator);
    const auto end = static_cast<unsigned char>(terminator);
    int32_t count = 0;

    // The form is fixed for the whole scan, so each form has its own loop. In
    // both, the cap is tested before a character is examined: a count of 30001
    // stops the scan without reading further.
    if (sep != end) {
        for (;; ++p) {
            if (count > countLimit) {
                return count;
            }
            if (*p == end) {
                return count;
            }
            if (*p == sep) {
                ++count;
            }
        }
    }
    for (;; ++p) {
        if (count > countLimit) {
            return count;
        }
        // Pass over the element. The count changes only at a terminator, so
        // the cap test above holds for every character of the element.
        while (*p != end) {
            ++p;
        }
        // The look-ahead is safe to read: a lone terminator is never the
        // last character of a list, which ends with a pair.
        if (p[1] == end) {
            return count;
        }
        ++count;
    }
}
