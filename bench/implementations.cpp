/*
 * Builds the table of counting functions that suit one kind of list. Two templates adapt the two
 * signatures, one given a terminator and one a length, to the single Call type. timed() makes an
 * entry from such an adapter, two modifiers change its flags, and implementationsFor gathers the
 * entries and filters them.
 */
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

// Ignores the terminator, so the length passed must already stop before it.
template <CountKnown f>
struct KnowsTheLength {
    __attribute__((noinline)) static int32_t
    call(const char *text, std::size_t length, char separator, char /*terminator*/)
    {
        return f(text, length, separator);
    }
};

// The entry keeps only the name's pointer, so pass a literal or other lasting string.
template <typename Caller>
Implementation timed(const char *name)
{
    return Implementation{name, false, true, &Caller::call};
}

// Works on a copy, so it can wrap timed() within one expression.
Implementation nulEndedOnly(Implementation i)
{
    i.nulEndedOnly = true;
    return i;
}

Implementation countsNothing(Implementation i)
{
    i.counts = false;
    return i;
}

}  // namespace

std::vector<Implementation> implementationsFor(Form form, char terminator)
{
    std::vector<Implementation> all = {
        timed<FindsTheEnd<iniElementCount>>("iniElementCount"),
        timed<FindsTheEnd<iniElementCountCopy>>("iniElementCount_copy"),
        timed<FindsTheEnd<iniElementCountWords>>("iniElementCount_words"),
#ifdef INIELEMENTCOUNT_BENCH_BASELINE
        timed<FindsTheEnd<iniElementCountBaseline>>("baseline"),
#endif
        timed<FindsTheEnd<plainLoop>>("plain_loop"),
        timed<KnowsTheLength<countKnownLength>>("count_known_length"),
        countsNothing(timed<FindsTheEnd<probeFloor>>("probe_floor")),
    };
    if (form == Form::delimited) {
        all.push_back(timed<FindsTheEnd<strchrCount>>("strchr+count"));
        all.push_back(nulEndedOnly(timed<FindsTheEnd<glibSplit>>("g_strsplit")));
    } else {
        all.push_back(nulEndedOnly(timed<FindsTheEnd<strlenWalk>>("strlen_walk")));
    }
    std::vector<Implementation> applying;
    for (const Implementation &i : all) {
        // For a delimited list ended by '\n', g_strsplit is dropped and strchr+count stays; with
        // '\0' both stay.
        if (!i.nulEndedOnly || terminator == '\0') {
            applying.push_back(i);
        }
    }
    return applying;
}
