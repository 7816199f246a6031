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

    // The count only changes when a separator is counted, so the cap is tested
    // right after each increment: that stops at exactly the same character as
    // testing it before every character, and keeps it off the plain path.
    if (sep != end) {
        for (;; ++p) {
            if (*p == end) {
                return count;
            }
            if (*p == sep && ++count > countLimit) {
                return count;
            }
        }
    }
    for (;; ++p) {
        if (*p == end) {
            // The look-ahead is safe to read: a lone terminator is never the
            // last character of a list, which ends with a pair.
            if (p[1] == end) {
                return count;
            }
            if (++count > countLimit) {
                return count;
            }
        }
    }
}
