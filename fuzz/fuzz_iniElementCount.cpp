// The input's first byte is the separator, its second the terminator, its
// third r, its fourth the list's start offset within the scan's widest chunk,
// and the rest a piece of text that is repeated 1 + r * r times (at most to
// 200000 characters), so that short inputs make long lists too, up to and past
// the cap. The text is completed so that it holds the end of its list, then
// copied into a heap block that ends at the last character the scan may read,
// at the offset from the block's start, so that the list starts anywhere
// within a vector and AddressSanitizer reports any read before it or after it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "iniElementCount.h"
#include "support/geometry.h"
#include "support/model.h"
#include "support/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size < 4) {
        return 0;
    }
    const auto separator = static_cast<char>(data[0]);
    const auto terminator = static_cast<char>(data[1]);
    const std::size_t offset = data[3] % widestChunk;
    const std::string piece(reinterpret_cast<const char *>(data) + 4, size - 4);
    std::size_t repeats = 1 + (std::size_t{data[2]} * data[2]);
    if (!piece.empty() && repeats * piece.size() > 200000) {
        repeats = 200000 / piece.size();
    }
    std::string body;
    body.reserve((repeats * piece.size()) + 2);
    for (std::size_t i = 0; i < repeats; ++i) {
        body += piece;
    }
    const std::string text = closed(body, separator, terminator);

    const ExpectedScan want = expectedScan(text, separator, terminator);
    const std::size_t readable = want.lastRead + 1;
    // AddressSanitizer sees the `offset` bytes before the list as the block's
    // own, so it reports a read before the list at offset 0 only; the unit
    // tests place lists right after unreadable memory for that.
    const std::unique_ptr<char[]> block(new char[offset + readable]);
    std::memcpy(block.get() + offset, text.data(), readable);

    const int32_t got = iniElementCount(block.get() + offset, separator, terminator);
    if (got != want.count) {
        (void)std::fprintf(
            stderr,
            "separator %d, terminator %d, offset %zu, text of %zu characters \"%s\"...: got %d, expected %d\n",
            static_cast<unsigned char>(separator),
            static_cast<unsigned char>(terminator),
            offset,
            text.size(),
            escaped(text.substr(0, 64)).c_str(),
            static_cast<int>(got),
            static_cast<int>(want.count));
        std::abort();
    }
    return 0;
}
