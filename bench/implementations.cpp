#include "implementations.h"

#include "iniElementCount.h"
#include "peers.h"

namespace {

// Callers: a direct call of the function, given what it takes, kept out of
// line so that every implementation is called the same way.
template <Count f>
struct FindsTheEnd {
    __attribute__((noinline)) static int32_t
    call(const char *text, std::size_t /*length*/, char separator, char terminator)
    {
        return f(text, separator, terminator);
    }
};

template <CountKnown f>
struct KnowsTheLength {
    __attribute__((noinline)) static int32_t
    call(const char *text, std::size_t length, char separator, char /*terminator*/)
    {
        return f(text, length, separator);
    }
};

template <typename Caller>
Implementation timed(const char *name, const char *symbol)
{
    return Implementation{name, symbol, false, true, &Caller::call};
}

Implementation nulEndedOnly(Implementation i)
{
    i.nulEndedOnly = true;
    return i;
}

Implementation givingNoCount(Implementation i)
{
    i.givesCount = false;
    return i;
}

}  // namespace

std::vector<Implementation> implementationsFor(Form form, char terminator)
{
    // Where the counting is chosen at load time, the calls run in the chosen
    // counting's own function, whose name starts with the library's. Each
    // symbol matches the function alone, not its caller above, whose name
    // holds it: callgrind would toggle off again where the function starts.
    std::vector<Implementation> all = {
        timed<FindsTheEnd<iniElementCount>>("iniElementCount", "iniElementCount*"),
        timed<FindsTheEnd<iniElementCountCopy>>("iniElementCount_copy", "iniElementCountCopy*"),
        timed<FindsTheEnd<iniElementCountWords>>("iniElementCount_words", "iniElementCountWords"),
        givingNoCount(timed<FindsTheEnd<probeFloor>>("probe_floor", "probeFloor")),
#ifdef INIELEMENTCOUNT_BENCH_BASELINE
        timed<FindsTheEnd<iniElementCountBaseline>>("baseline", "iniElementCountBaseline*"),
#endif
        timed<FindsTheEnd<plainLoop>>("plain_loop", "plainLoop*"),
        timed<KnowsTheLength<countKnownLength>>("count_known_length", "countKnownLength*"),
    };
    if (form == Form::delimited) {
        all.push_back(timed<FindsTheEnd<strchrCount>>("strchr+count", "strchrCount*"));
        all.push_back(nulEndedOnly(timed<FindsTheEnd<glibSplit>>("g_strsplit", "glibSplit*")));
    } else {
        all.push_back(nulEndedOnly(timed<FindsTheEnd<strlenWalk>>("strlen_walk", "strlenWalk*")));
    }
    std::vector<Implementation> applying;
    for (const Implementation &i : all) {
        if (!i.nulEndedOnly || terminator == '\0') {
            applying.push_back(i);
        }
    }
    return applying;
}
