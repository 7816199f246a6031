// Every short text over a small alphabet, and every count around the cap,
// compared with the model: the count must match, and the text stands so that
// the last character the model says is read is the last readable byte.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "support/cap.h"
#include "support/checker.h"
#include "support/geometry.h"
#include "support/lists.h"
#include "support/text.h"

namespace {

struct Alphabet {
    char separator;
    char terminator;
    char other;
};

// Byte values that exercise signedness and NUL, and others that differ from
// the separator in the top bit alone; the texts take turns with them.
constexpr std::array<Alphabet, 3> delimitedAlphabets = {
    {{';', '\0', 'a'}, {'\xff', '\x80', '\x7f'}, {'\0', '\xff', '\x80'}}};
constexpr std::array<Alphabet, 3> doubledAlphabets = {{{'\0', '\0', 'a'}, {'\xff', '\xff', '\0'}, {'/', '/', '\xaf'}}};

// Each text behind as many characters as the scan's widest chunk holds, 0 to
// 15 of them, that the scan passes over, so at each start offset within a
// chunk, and once right after unreadable memory.
constexpr std::size_t shifts = widestChunk;
constexpr unsigned also = Checker::rightAfterUnreadable;

// Calls `visit` with every text of up to `longest` characters over `size`
// symbols, as a vector of symbol indices.
template <typename Visit>
void everyText(std::size_t size, std::size_t longest, Visit visit)
{
    std::vector<std::size_t> digits;
    for (std::size_t length = 0; length <= longest; ++length) {
        digits.assign(length, 0);
        for (;;) {
            visit(digits);
            std::size_t i = 0;
            while (i < length && ++digits[i] == size) {
                digits[i++] = 0;
            }
            if (i == length) {
                break;
            }
        }
    }
}

// Every text of each form over its symbols, taking turns with its alphabets:
// the separator, the terminator and another character, of which the doubled
// form, whose separator is its terminator, has the last two.
struct TextsOfAForm {
    // cppcheck-suppress unusedStructMember ; read by formName through TestParamInfo
    const char *name;
    const std::array<Alphabet, 3> *alphabets;
    std::size_t longest;
};

const TextsOfAForm exhaustiveForms[] = {
    {"DelimitedTextsUpTo12Characters", &delimitedAlphabets, 12},
    {"DoubledTextsUpTo20Characters", &doubledAlphabets, 20},
};

class ExhaustiveTexts : public testing::TestWithParam<TextsOfAForm> {};

TEST_P(ExhaustiveTexts, MatchTheModel)
{
    const TextsOfAForm &form = GetParam();
    Checker checker(shifts, also);
    std::size_t turn = 0;
    const bool doubled = form.alphabets->front().separator == form.alphabets->front().terminator;
    everyText(doubled ? 2 : 3, form.longest, [&](const std::vector<std::size_t> &digits) {
        const Alphabet &a = (*form.alphabets)[turn++ % form.alphabets->size()];
        const char symbols[] = {a.separator, a.terminator, a.other};
        const char *symbol = doubled ? symbols + 1 : symbols;
        std::string text;
        for (const std::size_t d : digits) {
            text += symbol[d];
        }
        checker.check(closed(text, a.separator, a.terminator), a.separator, a.terminator);
    });
}

std::string formName(const testing::TestParamInfo<TextsOfAForm> &form)
{
    return form.param.name;
}

INSTANTIATE_TEST_SUITE_P(Exhaustive, ExhaustiveTexts, testing::ValuesIn(exhaustiveForms), formName);

TEST(Exhaustive, CountsAroundTheCap)
{
    Checker checker(shifts, also);
    const auto cap = static_cast<std::size_t>(countCap);
    for (std::size_t separators = cap - 11; separators <= cap + 9; ++separators) {
        for (const Alphabet &a : delimitedAlphabets) {
            for (const bool bare : {true, false}) {
                checker.check(
                    separatorsAmong(separators, a.separator, a.terminator, a.other, bare), a.separator, a.terminator);
            }
        }
        for (const Alphabet &a : doubledAlphabets) {
            checker.check(
                separatorsAmong(separators, a.separator, a.terminator, a.other, false), a.separator, a.terminator);
        }
    }
}

}  // namespace
