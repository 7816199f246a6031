/*
 * Scans a list held in memory by several methods, to give its separator count or, in the last
 * function, the offset of its end. Two forms are told apart by whether separator and terminator
 * are equal: one terminator closes the list if they differ, two in a row if they match. No
 * function takes a buffer size except the one given a length, so the others rely on the end being
 * present.
 */
#include "peers.h"

#include <algorithm>
#include <cstring>

#include "support/cap.h"

// Each is kept out of line, so that it is called as the library is.

__attribute__((noinline)) int32_t plainLoop(const char *text, char separator, char terminator)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const auto sep = static_cast<unsigned char>(separator);
    const auto end = static_cast<unsigned char>(terminator);
    int32_t count = 0;
    for (;; ++p) {
        // Tested before the read, so nothing past the character that reached the cap is touched.
        if (count >= countCap) {
            return count;
        }
        if (sep == end) {
            if (*p == end) {
                // With NUL for both, "a\0b\0\0" counts the NUL at 1, then returns 1 at index 3.
                if (p[1] == end) {
                    return count;
                }
                ++count;
            }
        } else {
            if (*p == end) {
                return count;
            }
            if (*p == sep) {
                ++count;
            }
        }
    }
}

__attribute__((noinline)) int32_t strchrCount(const char *text, char separator, char terminator)
{
    const char *end = std::strchr(text, terminator);
    return static_cast<int32_t>(std::count(text, end, separator));
}

__attribute__((noinline)) int32_t strlenWalk(const char *text, char /*separator*/, char /*terminator*/)
{
    int32_t elements = 0;
    for (const char *p = text; *p != '\0'; p += std::strlen(p) + 1) {
        ++elements;
    }
    // Separators stand between elements, so two elements give 1; an empty list gives 0, not -1.
    return elements > 0 ? elements - 1 : 0;
}

__attribute__((noinline)) int32_t countKnownLength(const char *text, std::size_t length, char separator)
{
    return static_cast<int32_t>(std::count(text, text + length, separator));
}

__attribute__((noinline)) int32_t probeFloor(const char *text, char separator, char terminator)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const auto end = static_cast<unsigned char>(terminator);
    if (separator != terminator) {
        for (;; p += 16) {
#pragma GCC unroll 16
            for (int k = 0; k < 16; ++k) {
                if (p[k] == end) {
                    return static_cast<int32_t>(p + k - reinterpret_cast<const unsigned char *>(text));
                }
            }
        }
    }
    // Both bytes are equal, so byte order does not matter.
    const auto pair = static_cast<std::uint16_t>(end * 0x0101U);
    for (;; p += 16) {
#pragma GCC unroll 16
        for (int k = 0; k < 16; ++k) {
            std::uint16_t two = 0;
            // Pairs overlap and may start at odd addresses, hence the copy; at k = 15 the second
            // byte belongs to the next step.
            std::memcpy(&two, p + k, sizeof two);
            if (two == pair) {
                return static_cast<int32_t>(p + k - reinterpret_cast<const unsigned char *>(text));
            }
        }
    }
}
