/*
 * Cuts each text to the part that the model lets the scan read, places it in turn against
 * unreadable pages and in exact heap blocks, and compares the library's count there with the
 * model's. One Cliff serves successive checks and is replaced when a text outgrows it. Each
 * placement overwrites the last, so every count is taken before the next text is placed.
 */
#include "support/checker.h"

#include <gtest/gtest.h>

#include <memory>

#include "iniElementCount.h"
#include "support/geometry.h"
#include "support/model.h"
#include "support/text.h"

Checker::Checker(std::size_t shifts, unsigned also) : shifts_(shifts), also_(also) {}

Cliff &Checker::cliffFor(std::size_t size)
{
    const std::size_t needed = size + shifts_;
    // room_ starts at 0 and a readable part has at least one character, so the first check maps
    // the cliff.
    if (needed > room_) {
        // Twice as much as this text needs, so that a run of growing texts
        // maps anew only now and then.
        room_ = 2 * needed;
        cliff_ = std::make_unique<Cliff>(room_);
    }
    return *cliff_;
}

void Checker::check(const std::string &text, char separator, char terminator, const std::string &what)
{
    const ExpectedScan want = expectedScan(text, separator, terminator);
    // lastRead is an index, hence the + 1: "a;b" and its NUL give lastRead 3, so 4 characters
    // stay.
    const std::string readable = text.substr(0, want.lastRead + 1);

    // Counts `shown` as placed at `placed`; `where` and `at` say how it was placed.
    auto compare = [&](const char *placed, const std::string &shown, const char *where, std::size_t at) {
        // failures_ belongs to the Checker, so the limit spans all its checks.
        if (failures_ >= 10) {
            return;
        }
        const int32_t got = iniElementCount(placed, separator, terminator);
        if (got != want.count) {
            ++failures_;
            ADD_FAILURE() << what << (what.empty() ? "" : ": ") << "text \"" << escaped(shown.substr(0, 80))
                          << (shown.size() > 80 ? "..." : "") << "\" (" << shown.size() << " characters) " << where
                          << ' ' << at << ": got " << got << ", expected " << want.count;
        }
    };

    Cliff &cliff = cliffFor(readable.size());
    const char filler = fillerBesides(separator, terminator);
    for (std::size_t shift = 0; shift < shifts_; ++shift) {
        const std::string shifted = std::string(shift, filler) + readable;
        compare(cliff.place(shifted), shifted, "at the edge, shifted by", shift);
    }
    if ((also_ & rightAfterUnreadable) != 0) {
        compare(cliff.placeAtStart(readable), readable, "right after unreadable memory, at offset", 0);
    }
    if ((also_ & inExactHeapBlocks) != 0) {
        for (std::size_t offset = 0; offset < widestChunk; ++offset) {
            const std::unique_ptr<char[]> block = inExactBlock(readable, offset);
            compare(block.get() + offset, readable, "in a heap block at offset", offset);
        }
    }
}
