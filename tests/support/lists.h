#pragma once

#include <array>
#include <cstddef>
#include <random>
#include <string>

// The lists that several tests give the scan, made in one place.

// A list form: its separator and terminator, the same in the doubled form.
struct Form {
    const char *name;
    char separator;
    char terminator;
};

// NUL and bytes above 127 in both forms, and a character other than NUL as both.
constexpr std::array<Form, 4> forms = {{
    {"delimited ; NUL", ';', '\0'},
    {"delimited 0xff 0x80", '\xff', '\x80'},
    {"doubled NUL", '\0', '\0'},
    {"doubled /", '/', '/'},
}};

bool isDoubled(const Form &f);

// `body` followed by the end of its list in the form of `f`.
std::string closed(const std::string &body, const Form &f);

// `piece`, `times` times over.
std::string repeated(const std::string &piece, std::size_t times);

// A list of `n` characters before its end, each a separator with probability
// `density`, with NUL, bytes above 127 and the forms' characters among the
// others too, and nothing that ends the list early.
std::string randomBody(std::mt19937 &random, std::size_t n, double density, const Form &f);

// `separators` separators, each after none of `other` where `bare`
// (delimited form only), else after 1 or 2 of them in a fixed, irregular
// pattern; then one `other` and the end of the list.
std::string separatorsAmong(std::size_t separators, char separator, char terminator, char other, bool bare);
