// Counts of both list forms. Every text in these tables is exactly what the
// scan may read, so each case also runs with its last character right before
// unreadable memory, and in a heap block of exactly its size.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "iniElementCount.h"
#include "support/cap.h"
#include "support/checker.h"
#include "support/geometry.h"
#include "support/lists.h"
#include "support/placement.h"
#include "support/text.h"

using namespace std::string_literals;

namespace {

struct Case {
    // cppcheck-suppress unusedStructMember ; read by caseName through TestParamInfo
    std::string name;
    std::string readable;
    char separator;
    char terminator;
    int32_t expected;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << '"' << escaped(c.readable.substr(0, 40)) << (c.readable.size() > 40 ? "...\"" : "\"");
}

class Count : public testing::TestWithParam<Case> {};

TEST_P(Count, AtTheEdgeOfReadableMemory)
{
    const Case &c = GetParam();
    EXPECT_EQ(countAtCliff(c.readable, c.separator, c.terminator), c.expected);
}

TEST_P(Count, InAnExactlySizedHeapBlock)
{
    const Case &c = GetParam();
    EXPECT_EQ(iniElementCount(inExactBlock(c.readable).get(), c.separator, c.terminator), c.expected);
}

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

std::vector<Case> delimitedCases()
{
    return {
        {"Empty", "\0"s, ';', '\0', 0},
        {"OneElement", "a\0"s, ';', '\0', 0},
        {"ThreeElements", "a;b;c\0"s, ';', '\0', 2},
        {"TrailingSeparator", "a;b;c;\0"s, ';', '\0', 3},
        {"OnlySeparators", ";;;\0"s, ';', '\0', 3},
        {"EmptyElementInside", "a;;b\0"s, ';', '\0', 2},
        {"LongElements", "key=value;other=thing\0"s, ';', '\0', 1},
        // "a;b/c;d": the list ends at the slash and needs no NUL.
        {"EndsAtNonNulTerminator", "a;b/"s, ';', '/', 1},
        {"NulSeparatorOtherTerminator", "a\0b\0\0c\n"s, '\0', '\n', 3},
        {"BytesAbove127", "\xff\xfe\xff\0"s, '\xff', '\0', 2},
        {"HighByteTerminator", "a;\xfe;\x80"s, ';', '\x80', 2},
        {"SeparatorRightBeforeTheEnd", "a;\0"s, ';', '\0', 1},
    };
}
INSTANTIATE_TEST_SUITE_P(Delimited, Count, testing::ValuesIn(delimitedCases()), caseName);

std::vector<Case> doubledCases()
{
    return {
        {"Empty", "\0\0"s, '\0', '\0', 0},
        {"OneElement", "a\0\0"s, '\0', '\0', 0},
        {"TwoElements", "a\0b\0\0"s, '\0', '\0', 1},
        {"Keys", "k1\0k2\0k3\0\0"s, '\0', '\0', 2},
        {"EmptyFirstElement", "\0a\0\0"s, '\0', '\0', 1},
        // "a/b//c": a character other than NUL serves as both.
        {"NonNulCharacter", "a/b//"s, '/', '/', 1},
        {"HighByte", "a\xff-\xff\xff"s, '\xff', '\xff', 1},
        {"NulInsideElements", "k\0v/x//"s, '/', '/', 1},
        {"OtherBytesPassedOver", "a;b\0c,d\0\0"s, '\0', '\0', 1},
    };
}
INSTANTIATE_TEST_SUITE_P(Doubled, Count, testing::ValuesIn(doubledCases()), caseName);

// Around the cap the text shrinks to what the scan may read: once the
// capping separator is counted nothing after it (doubled form: after the
// character following it) is read, however long the list really is.
std::vector<Case> capCases()
{
    const int cap = countCap;
    std::vector<Case> cases;
    for (const int separators : {cap - 2, cap - 1, cap, cap + 1, cap + 10000}) {
        const int counted = separators < cap ? separators : cap;
        const auto times = static_cast<std::size_t>(counted);
        const bool capped = separators >= cap;
        const std::string n = std::to_string(separators);
        cases.push_back({"DelimitedBare" + n, repeated(";", times) + (capped ? ""s : "\0"s), ';', '\0', counted});
        cases.push_back({"DelimitedMixed" + n, repeated("a;", times) + (capped ? ""s : "a\0"s), ';', '\0', counted});
        cases.push_back(
            {"DoubledMixed" + n, repeated("a\0"s, times) + (capped ? "a"s : "a\0\0"s), '\0', '\0', counted});
        cases.push_back({"DoubledEmptyFirst" + n,
                         "\0"s + repeated("a\0"s, times - 1) + (capped ? "a"s : "a\0\0"s),
                         '\0',
                         '\0',
                         counted});
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Cap, Count, testing::ValuesIn(capCases()), caseName);

// A list of `length` characters: the separator every third, in the
// delimited form now and then two in a row, and between them characters that
// differ from it in the lowest bit and in the top bit (or, where that is the
// terminator, another), so that the counting arithmetic of every chunk and of
// the end sees the separator among its nearest neighbours; then the end of
// the list.
std::string listAround(char separator, char terminator, std::size_t length)
{
    auto besides = [&](char c) { return c == separator || c == terminator ? fillerBesides(separator, terminator) : c; };
    const char lowest = besides(static_cast<char>(separator ^ 0x01));
    const char top = besides(static_cast<char>(separator ^ 0x80));
    const bool doubled = separator == terminator;
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const bool isSeparator = i % 3 == 2 || (!doubled && i % 7 == 6);
        const char other = i % 3 == 0 ? lowest : top;
        text += isSeparator ? separator : other;
    }
    return closed(text, separator, terminator);
}

// Long enough to reach the first chunk, a whole block and a block's end on
// every build, and to end in a chunk of either counting.
constexpr std::size_t everyByteLength = widestChunk + largestBlock + (widestChunk / 2) + 3;

// The roles a byte value takes, each with the character it is paired with:
// NUL as terminator (a newline where the value is NUL), ';' as separator (','
// where the value is ';'), or the value as both.
struct Role {
    const char *name;
    char (*separator)(char value);
    char (*terminator)(char value);
};

char itself(char value)
{
    return value;
}

const Role roles[] = {
    {"AsSeparator", itself, [](char v) { return v == '\0' ? '\n' : '\0'; }},
    {"AsTerminator", [](char v) { return v == ';' ? ',' : ';'; }, itself},
    {"AsBoth", itself, itself},
};

class EveryByteValue : public testing::TestWithParam<Role> {};

TEST_P(EveryByteValue, CountsAsTheModel)
{
    const Role &role = GetParam();
    Checker checker(1, Checker::rightAfterUnreadable);
    for (int v = 0; v < 256; ++v) {
        const char sep = role.separator(static_cast<char>(v));
        const char term = role.terminator(static_cast<char>(v));
        checker.check(listAround(sep, term, everyByteLength), sep, term, role.name + (" " + std::to_string(v)));
    }
}

std::string roleName(const testing::TestParamInfo<Role> &role)
{
    return role.param.name;
}

INSTANTIATE_TEST_SUITE_P(Roles, EveryByteValue, testing::ValuesIn(roles), roleName);

TEST(NullText, YieldsZeroInBothForms)
{
    EXPECT_EQ(iniElementCount(nullptr, ';', '\0'), 0);
    EXPECT_EQ(iniElementCount(nullptr, '\0', '\0'), 0);
}

}  // namespace
