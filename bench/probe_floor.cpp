// The floor under the scan's time: the library's scan with its own layout
// (the same probes, chunks, blocks and end paths, for the counting the
// library takes on this processor) with the counting taken out. Built into
// the benchmark only, never into the library.
#include "../src/iniElementCount.cpp"  // NOLINT(bugprone-suspicious-include): the scan itself

namespace {

// A counting that counts nothing. What it gives depends on where the list
// ends, so that the probes cannot be optimised away.
struct CountsNothing {
    using Pattern = unsigned char;
    using Tally = unsigned char;
    static constexpr std::size_t size = TargetCounting::size;

    static Pattern pattern(unsigned char c) { return c; }
    static void add(Tally & /*t*/, const unsigned char * /*p*/, Pattern /*pattern*/) {}
    static void addLast(Tally & /*t*/, const unsigned char * /*p*/, Pattern /*pattern*/, std::size_t /*k*/) {}
    static int32_t matches(Tally /*t*/, std::size_t n) { return static_cast<int32_t>(n & 1); }
    static int32_t countFirst(const unsigned char * /*text*/, std::size_t n, unsigned char /*c*/)
    {
        return static_cast<int32_t>(n & 1);
    }
};

}  // namespace

extern "C" int32_t probeFloor(const char *text, char separator, char terminator)
{
    return countSeparators<CountsNothing>(text, separator, terminator);
}
