/*
 * Closes lists, picks a neutral character and makes texts printable for messages.
 */
#include "support/text.h"

#include <cstdio>

std::string closed(std::string body, char separator, char terminator)
{
    body += terminator;
    if (separator == terminator) {
        body += terminator;
    }
    return body;
}

char fillerBesides(char a, char b)
{
    char f = 'x';
    // Takes at most two steps: with 'x' and 'y' excluded it gives 'z'.
    while (f == a || f == b) {
        ++f;
    }
    return f;
}

std::string escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a literal one cannot pass for an escape.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            char hex[5];
            (void)std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    return out;
}
