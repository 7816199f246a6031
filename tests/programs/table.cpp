// Writes, as a C header, a table of lists in both forms and the count that
// the tests' model gives each: the README's two lists; random lists of every
// length up to a few blocks, dense and sparse, with NUL and bytes above 127
// as separator and terminator; and lists around the cap. counts.c counts them
// with the library in programs of every kind (check.sh), with whatever C
// library they have, or none.
// usage: iniElementCount_model_table OUTPUT

#include <cstddef>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "support/cap.h"
#include "support/lists.h"
#include "support/model.h"
#include "support/text.h"

namespace {

struct List {
    std::string text;
    char separator;
    char terminator;
};

std::vector<List> makeLists()
{
    std::vector<List> lists = {{std::string("red,green,blue") + '\0', ',', '\0'},
                               {std::string("k1\0k2\0k3\0\0", 10), '\0', '\0'}};
    std::mt19937 random(20270102);  // NOLINT(cert-msc32-c,cert-msc51-cpp): a fixed seed keeps the table repeatable
    for (const Form &f : forms) {
        const auto add = [&](const std::string &text) { lists.push_back({text, f.separator, f.terminator}); };
        for (std::size_t length = 0; length <= 200; ++length) {
            for (const double density : {0.05, 0.5}) {
                add(closed(randomBody(random, length, density, f), f));
            }
        }
        // From one below the cap to one above it, with NUL as terminator.
        if (f.terminator == '\0') {
            const char other = fillerBesides(f.separator, f.terminator);
            for (int32_t separators = countCap - 1; separators <= countCap + 1; ++separators) {
                add(separatorsAmong(
                    static_cast<std::size_t>(separators), f.separator, f.terminator, other, !isDoubled(f)));
            }
        }
    }
    return lists;
}

std::string hex(unsigned char byte)
{
    const char *digits = "0123456789abcdef";
    return {digits[byte >> 4U], digits[byte & 15U]};
}

// The header: every text in one array of characters, and where each list
// starts in it, with its separator, terminator and count.
std::string header(const std::vector<List> &lists)
{
    std::string texts = "static const char texts[] =";
    std::string table = "static const struct List lists[] = {\n";
    std::size_t offset = 0;
    for (const List &list : lists) {
        texts += "\n    \"";
        for (std::size_t i = 0; i < list.text.size(); ++i) {
            texts += "\\x" + hex(static_cast<unsigned char>(list.text[i]));
            if (i % 64 == 63) {
                texts += "\"\n    \"";
            }
        }
        texts += '"';
        const ExpectedScan expected = expectedScan(list.text, list.separator, list.terminator);
        table += "    {" + std::to_string(offset) + ", (char)0x" + hex(static_cast<unsigned char>(list.separator)) +
                 ", (char)0x" + hex(static_cast<unsigned char>(list.terminator)) + ", " +
                 std::to_string(expected.count) + "},\n";
        offset += list.text.size();
    }
    return "/* Written by tests/programs/table.cpp from the tests' model of the scan. */\n"
           "struct List {\n    unsigned long offset;\n    char separator;\n    char terminator;\n    int "
           "count;\n};\n\n" +
           texts + ";\n\n" + table + "};\n";
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: iniElementCount_model_table OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << header(makeLists());
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
