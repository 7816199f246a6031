#include "support/checker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "iniElementCount.h"
#include "support/model.h"

namespace {

constexpr std::size_t wordAlignments = 8;

}  // namespace

Checker::Checker(std::size_t longest, Placements placements)
    : cliff_(longest + placements.shifts), placements_(placements)
{
}

void Checker::check(const std::string &text, char separator, char terminator, const std::string &what)
{
    const ExpectedScan want = expectedScan(text, separator, terminator);
    const std::string readable = text.substr(0, want.lastRead + 1);
    const char filler = fillerBesides(separator, terminator);

    for (std::size_t shift = 0; shift < placements_.shifts; ++shift) {
        const std::string shifted = std::string(shift, filler) + readable;
        compare(
            cliff_.place(shifted), separator, terminator, want.count, shifted, "at the edge, shifted by", shift, what);
    }
    if (placements_.front) {
        compare(cliff_.placeAtStart(readable),
                separator,
                terminator,
                want.count,
                readable,
                "right after unreadable memory, at offset",
                0,
                what);
    }
    if (placements_.heap) {
        for (std::size_t offset = 0; offset < wordAlignments; ++offset) {
            std::unique_ptr<char[]> block(new char[offset + readable.size()]);
            std::memcpy(block.get() + offset, readable.data(), readable.size());
            compare(block.get() + offset,
                    separator,
                    terminator,
                    want.count,
                    readable,
                    "in a heap block at offset",
                    offset,
                    what);
        }
    }
}

void Checker::compare(const char *placed,
                      char separator,
                      char terminator,
                      int expected,
                      const std::string &text,
                      const char *where,
                      std::size_t at,
                      const std::string &what)
{
    if (failures_ >= 10) {
        return;
    }
    const int got = iniElementCount(placed, separator, terminator);
    if (got != expected) {
        ++failures_;
        ADD_FAILURE() << what << (what.empty() ? "" : ": ") << "text \"" << escaped(text.substr(0, 80))
                      << (text.size() > 80 ? "..." : "") << "\" (" << text.size() << " characters) " << where << ' '
                      << at << ": got " << got << ", expected " << expected;
    }
}
