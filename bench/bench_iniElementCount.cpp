// iniElementCount against the plain byte loop and what its users would write
// instead, on lists shaped like real ones: random element lengths, a sweep of
// fixed lengths, long elements and the lists of real .desktop entry files,
// from 16 bytes to 30000, in both forms. Every implementation must give the
// same count on every list before anything is timed.
//
// usage: iniElementCount_bench --corpus=DIR [--list | --once NAME | benchmark flags]
//   DIR holds the .desktop files whose ';' lists and key names are measured.

#include <benchmark/benchmark.h>
#include <glib.h>

#include <dirent.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "iniElementCount.h"

namespace {

// The scan exactly as its steps read: the cap tested before every character,
// the form tested at every character. Kept out of line so that it is called
// as the library is.
__attribute__((noinline)) int32_t plainLoop(const char *text, char separator, char terminator)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const auto sep = static_cast<unsigned char>(separator);
    const auto end = static_cast<unsigned char>(terminator);
    int32_t count = 0;
    for (;; ++p) {
        if (count > 30000) {
            return count;
        }
        if (sep == end) {
            if (*p == end) {
                if (p[1] == end) {
                    return count;
                }
                ++count;
            }
        } else {
            if (*p == end) {
                return count;
            }
            if (*p == sep) {
                ++count;
            }
        }
    }
}

// The scan counting with words on every target, built from the same source
// under this name beside the library (which counts with vectors where the
// target has them), so that both kinds run in one benchmark.
extern "C" int32_t iniElementCountWords(const char *text, char separator, char terminator);

// The scan's layout with the counting taken out (probe_floor.cpp): the floor
// under its time. It gives no count.
extern "C" int32_t probeFloor(const char *text, char separator, char terminator);

#ifdef INIELEMENTCOUNT_BENCH_BASELINE
// Another version of the scan, from INIELEMENTCOUNT_BENCH_BASELINE.
extern "C" int32_t iniElementCountBaseline(const char *text, char separator, char terminator);
#endif

// Delimited form: find the end, then count the separators before it.
__attribute__((noinline)) int32_t strchrCount(const char *text, char separator, char terminator)
{
    const char *end = std::strchr(text, terminator);
    return static_cast<int32_t>(std::count(text, end, separator));
}

// Doubled form with NUL: step from element to element until an empty one.
__attribute__((noinline)) int32_t strlenWalk(const char *text, char, char)
{
    int32_t elements = 0;
    for (const char *p = text; *p != '\0'; p += std::strlen(p) + 1) {
        ++elements;
    }
    return elements > 0 ? elements - 1 : 0;
}

// Delimited form ended by NUL, as a GLib program counts it: split the list
// into a vector of new strings, take its length, free it again.
__attribute__((noinline)) int32_t glibSplit(const char *text, char separator, char)
{
    const char delimiter[] = {separator, '\0'};
    gchar **parts = g_strsplit(text, delimiter, -1);
    const guint elements = g_strv_length(parts);
    g_strfreev(parts);
    return elements > 0 ? static_cast<int32_t>(elements) - 1 : 0;
}

// Both forms, where the caller already knows how many characters stand
// before the end of the list (a std::string or std::string_view holds it):
// std::count over them, with no end to look for.
__attribute__((noinline)) int32_t countKnownLength(const char *text, std::size_t length, char separator)
{
    return static_cast<int32_t>(std::count(text, text + length, separator));
}

using Count = int32_t (*)(const char *, char, char);
using CountKnown = int32_t (*)(const char *, std::size_t, char);

// Lists of one form and shape, timed in turn so that no branch predictor can
// learn one list by heart. They lie one after another in one pool, as lists
// lie in the text of a file, so that they start at every offset within a
// vector or a cache line. Workloads of one size fill 256 KiB and are called in
// the order of the pool; those of the corpus's own values hold every value
// once, in file order, and are called in a long shuffled order, one call each.
struct Workload {
    std::string name;  // FORM/SHAPE, then /IMPLEMENTATION/SIZE
    std::string size;  // bytes per list, or how each value is called (see callModes)
    char separator;
    char terminator;
    std::string pool;
    std::vector<std::size_t> starts;
    std::vector<std::size_t> lengths;  // of each list, before its end
    std::vector<std::size_t> order;    // the lists in the order they are called

    const char *list(std::size_t i) const { return pool.data() + starts[i]; }
    // The characters of list i up to and including its end.
    std::size_t bytes(std::size_t i) const { return lengths[i] + (separator == terminator ? 2 : 1); }
    double bytesPerCall() const
    {
        double sum = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            sum += static_cast<double>(bytes(i));
        }
        return sum / static_cast<double>(starts.size());
    }
};

constexpr std::size_t poolBytes = 256 * 1024;

// How each value of the corpus is called: one call after another ("call"),
// or each call after 64 KiB of other code has run ("after-code") or after
// 1 MiB of other data has been read ("after-data"), as a parser calls it
// between its own work.
const std::array<const char *, 3> callModes = {{"call", "after-code", "after-data"}};

bool isCallMode(const std::string &size)
{
    return std::find(callModes.begin(), callModes.end(), size) != callModes.end();
}

std::size_t listsFor(std::size_t size)
{
    std::size_t lists = 1;
    while (lists * size < poolBytes) {
        lists *= 2;
    }
    return lists;
}

// A list of exactly `size` bytes, its end included, whose element lengths
// are drawn from `length`; the last element is cut to fit.
std::string makeList(std::size_t size,
                     char separator,
                     char terminator,
                     std::mt19937 &random,
                     const std::function<std::size_t(std::mt19937 &)> &length)
{
    const bool doubled = separator == terminator;
    const std::size_t body = size - (doubled ? 2 : 1);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string list;
    while (list.size() < body) {
        if (!list.empty()) {
            list += separator;
        }
        for (std::size_t n = length(random); n > 0 && list.size() < body; --n) {
            list += static_cast<char>(letter(random));
        }
    }
    if (list.back() == separator) {
        list.back() = 'z';  // keep the doubled form from ending early
    }
    list += terminator;
    if (doubled) {
        list += terminator;
    }
    return list;
}

// Windows of exactly `size` bytes into a stream of real list text (which holds
// neither terminator), each closed by the terminator.
std::string windowOf(const std::string &stream, std::size_t at, std::size_t size, char separator, char terminator)
{
    const bool doubled = separator == terminator;
    const std::size_t body = size - (doubled ? 2 : 1);
    std::string list;
    while (list.size() < body) {
        const std::size_t from = (at + list.size()) % stream.size();
        list += stream.substr(from, body - list.size());
    }
    if (doubled && list.back() == separator) {
        list.back() = 'z';
    }
    list += terminator;
    if (doubled) {
        list += terminator;
    }
    return list;
}

// The corpus, read from the .desktop files in file order:
// - `lines`: the lines of the ';' lists (the values of Keywords, Categories,
//   MimeType and the like, translations included) as they stand, each
//   "KEY=VALUE" ended by its newline, and where each value starts;
// - `groups`: the key names of each group (Name, Name[de], Comment, ...), each
//   ended by NUL and the group's list closed by one more, and where each starts;
// - `lists` and `keys`: the same values and key names as one stream each,
//   without their ends, to cut lists of a given size from.
struct Corpus {
    std::string lines;
    std::vector<std::size_t> values;
    std::string groups;
    std::vector<std::size_t> groupStarts;
    std::string lists;
    std::string keys;
};

Corpus readCorpus(const std::string &dir)
{
    std::vector<std::string> files;
    if (DIR *d = opendir(dir.c_str())) {
        while (const dirent *entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name.size() > 8 && name.compare(name.size() - 8, 8, ".desktop") == 0) {
                files.push_back(dir + "/" + name);
            }
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    static const std::vector<std::string> listKeys = {
        "Keywords", "Categories", "MimeType", "OnlyShowIn", "NotShowIn", "Actions", "Implements"};
    Corpus corpus;
    bool inGroup = false;
    auto closeGroup = [&] {
        if (inGroup) {
            corpus.groups += '\0';
        }
        inGroup = false;
    };
    for (const std::string &file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (line[0] == '[') {
                closeGroup();
                continue;
            }
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos) {
                continue;
            }
            const std::string key = line.substr(0, equals);
            if (!inGroup) {
                corpus.groupStarts.push_back(corpus.groups.size());
                inGroup = true;
            }
            corpus.groups += key;
            corpus.groups += '\0';
            corpus.keys += key;
            corpus.keys += '\0';
            const std::string base = key.substr(0, key.find('['));
            if (std::find(listKeys.begin(), listKeys.end(), base) != listKeys.end()) {
                corpus.values.push_back(corpus.lines.size() + equals + 1);
                corpus.lines += line + '\n';
                corpus.lists += line.substr(equals + 1);
            }
        }
        closeGroup();
    }
    return corpus;
}

// How many characters stand before the end of the list at `text`.
std::size_t lengthBeforeEnd(const char *text, char separator, char terminator)
{
    std::size_t n = 0;
    while (text[n] != terminator || (separator == terminator && text[n + 1] != terminator)) {
        ++n;
    }
    return n;
}

// A generator of its own for each workload, so that its lists do not depend
// on which other workloads are made.
std::mt19937 generatorFor(const std::string &name)
{
    std::uint32_t hash = 2166136261U;  // FNV-1a
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return std::mt19937(hash);
}

// Every workload whose FORM/SHAPE/SIZE name `wanted` accepts.
std::vector<Workload> makeWorkloads(const Corpus &corpus, const std::function<bool(const std::string &)> &wanted)
{
    const std::vector<std::size_t> sizes = {16, 64, 256, 1024, 4096, 16384, 30000};
    using Length = std::function<std::size_t(std::mt19937 &)>;
    const Length uniform = [](std::mt19937 &r) { return std::uniform_int_distribution<std::size_t>(1, 24)(r); };
    const Length geometric = [](std::mt19937 &r) { return 1 + std::geometric_distribution<std::size_t>(1.0 / 8)(r); };
    const Length longer = [](std::mt19937 &r) { return std::uniform_int_distribution<std::size_t>(100, 200)(r); };
    struct Shape {
        std::string name;
        Length length;  // none: lists of the corpus
        std::vector<std::size_t> sizes;
    };
    std::vector<Shape> shapes = {{"uniform1-24", uniform, sizes},
                                 {"geometric8", geometric, sizes},
                                 {"long100-200", longer, sizes},
                                 {"desktop", nullptr, sizes}};
    for (std::size_t n = 1; n <= 64; ++n) {
        shapes.push_back({"fixed" + std::to_string(n), [n](std::mt19937 &) { return n; }, {4096}});
    }

    struct FormOf {
        const char *name;
        char separator;
        char terminator;
        const std::string &corpus;
    };
    const std::vector<FormOf> forms = {{"delimited", ',', '\0', corpus.lists}, {"doubled", '\0', '\0', corpus.keys}};

    std::vector<Workload> workloads;
    for (const FormOf &form : forms) {
        for (const Shape &shape : shapes) {
            for (std::size_t size : shape.sizes) {
                const std::string name = std::string(form.name) + "/" + shape.name;
                if (!wanted(name + "/" + std::to_string(size))) {
                    continue;
                }
                std::mt19937 random = generatorFor(name + "/" + std::to_string(size));
                Workload w{name, std::to_string(size), form.separator, form.terminator, {}, {}, {}, {}};
                // Real lists: ';' between elements and a newline after, as
                // they stand in the file; key names ended by NUL.
                const bool real = !shape.length;
                if (real) {
                    w.separator = form.separator == form.terminator ? '\0' : ';';
                    w.terminator = form.separator == form.terminator ? '\0' : '\n';
                }
                std::uniform_int_distribution<std::size_t> at(0, form.corpus.size() - 1);
                std::uniform_int_distribution<std::size_t> gap(0, 15);
                for (std::size_t i = listsFor(size); i > 0; --i) {
                    // Each real list starts with a whole element; a few
                    // letters before each list move its start.
                    w.pool.append(gap(random), 'q');
                    w.starts.push_back(w.pool.size());
                    w.pool += real ? windowOf(form.corpus,
                                              (form.corpus.find(w.separator, at(random)) + 1) % form.corpus.size(),
                                              size,
                                              w.separator,
                                              w.terminator)
                                   : makeList(size, form.separator, form.terminator, random, shape.length);
                }
                workloads.push_back(std::move(w));
            }
        }
    }
    // Each value and each group of the corpus as its own call, in every mode.
    for (const char *mode : callModes) {
        if (wanted(std::string("delimited/desktop-values/") + mode)) {
            workloads.push_back({"delimited/desktop-values", mode, ';', '\n', corpus.lines, corpus.values, {}, {}});
        }
        if (wanted(std::string("doubled/desktop-groups/") + mode)) {
            workloads.push_back(
                {"doubled/desktop-groups", mode, '\0', '\0', corpus.groups, corpus.groupStarts, {}, {}});
        }
    }
    for (Workload &w : workloads) {
        for (std::size_t i = 0; i < w.starts.size(); ++i) {
            w.lengths.push_back(lengthBeforeEnd(w.list(i), w.separator, w.terminator));
            w.order.push_back(i);
        }
        // The corpus's values in an order too long for a predictor to learn:
        // every value the same number of times, shuffled as a whole.
        if (isCallMode(w.size)) {
            while (w.order.size() < std::size_t{1} << 17) {
                w.order.insert(
                    w.order.end(), w.order.begin(), w.order.begin() + static_cast<std::ptrdiff_t>(w.starts.size()));
            }
            std::mt19937 random = generatorFor(w.name + "/order");
            std::shuffle(w.order.begin(), w.order.end(), random);
        }
    }
    return workloads;
}

// The other work of a parser between two calls, for the cold modes.

// 64 KiB of code: 1024 small functions, each on a 64-byte line of its own
// (the benchmark is built with -falign-functions=64), called in turn. Each
// time they are the next 1024 of a ring of 2048, so that the code run before
// a call stands at many distances from the function called, and not only at
// the one the link chose: at some distances the two crowd the same sets of
// the processor's branch and fetch structures, and a call took twice as long.
// They differ in length, so that their branches do not all stand at one
// offset within a line either.
template <std::size_t N>
__attribute__((noinline)) std::uint32_t otherCode(std::uint32_t x)
{
    for (std::size_t step = 0; step <= N % 4; ++step) {
        x = (x ^ (x >> 7)) * static_cast<std::uint32_t>(2 * N + 1);
    }
    return x;
}

template <std::size_t... N>
constexpr std::array<std::uint32_t (*)(std::uint32_t), sizeof...(N)> otherCodeRing(std::index_sequence<N...>)
{
    return {{&otherCode<N>...}};
}

std::uint32_t runOtherCode(std::uint32_t x)
{
    static constexpr auto ring = otherCodeRing(std::make_index_sequence<2048>());
    static std::size_t start = 0;
    start = (start + 613) % ring.size();  // 613 is prime: every start comes in turn
    for (std::size_t i = 0; i < ring.size() / 2; ++i) {
        x = ring[(start + i) % ring.size()](x);
    }
    return x;
}

// 1 MiB of data, a byte of every cache line read. Whether a line of the scan
// outlives such a walk in a cache of about that size depends on where the
// walked pages lie in physical memory; each walk takes the next of eight
// buffers, so that a run sees many such layouts, not the luck of one.
std::uint32_t readOtherData()
{
    constexpr std::size_t buffers = 8;
    constexpr std::size_t size = std::size_t{1} << 20;
    static const std::vector<unsigned char> data(buffers * size, 1);
    static std::size_t next = 0;
    const unsigned char *buffer = data.data() + next * size;
    next = (next + 1) % buffers;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < size; i += 64) {
        sum += buffer[i];
    }
    return sum;
}

// A cold call is timed alone, by the processor's time-stamp counter read
// between fences, so that nothing before or after it overlaps it; the cost of
// the two reads is measured once and taken off.
std::uint64_t ticks()
{
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    asm volatile("lfence\n\trdtsc\n\tlfence" : "=a"(low), "=d"(high) : : "memory");
    return (std::uint64_t{high} << 32) | low;
}

struct TickClock {
    double secondsPerTick;
    std::uint64_t emptyInterval;  // the ticks between two reads with nothing between them
};

TickClock calibrate()
{
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t first = ticks();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(50)) {
    }
    const std::uint64_t last = ticks();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::vector<std::uint64_t> empty(10001);
    for (std::uint64_t &t : empty) {
        const std::uint64_t before = ticks();
        t = ticks() - before;
    }
    std::nth_element(empty.begin(), empty.begin() + 5000, empty.end());
    return {elapsed.count() / static_cast<double>(last - first), empty[5000]};
}

// A cold call after another, each after the other work of its mode (see
// callModes). The call is made directly, as a program makes it: through a
// pointer, the target that a predictor would have to guess after the other
// work made the time depend on where the link had put the function.
template <typename Call>
void timeColdCalls(benchmark::State &state, const Workload &w, Call call)
{
    static const TickClock clock = calibrate();
    const bool afterCode = w.size == "after-code";
    std::uint32_t sink = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t i = w.order[next];
        const char *text = w.list(i);
        const std::size_t length = w.lengths[i];
        const std::size_t bytes = w.bytes(i);
        sink += afterCode ? runOtherCode(sink) : readOtherData();
        // The parser has just read the value.
        for (std::size_t j = 0; j < bytes; ++j) {
            sink += static_cast<unsigned char>(text[j]);
        }
        // What the call is given is in registers before it is timed: only
        // the call's own reads and branches can miss.
        benchmark::DoNotOptimize(sink);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(length);
        const std::uint64_t start = ticks();
        benchmark::DoNotOptimize(call(text, length));
        const std::uint64_t took = ticks() - start;
        state.SetIterationTime(clock.secondsPerTick *
                               static_cast<double>(took > clock.emptyInterval ? took - clock.emptyInterval : 0));
        next = next + 1 == w.order.size() ? 0 : next + 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * w.bytesPerCall()));
}

using ColdCalls = void (*)(benchmark::State &, const Workload &);

template <Count count>
void coldCalls(benchmark::State &state, const Workload &w)
{
    const char separator = w.separator;
    const char terminator = w.terminator;
    timeColdCalls(state, w, [separator, terminator](const char *text, std::size_t) {
        return count(text, separator, terminator);
    });
}

template <CountKnown count>
void coldCallsKnown(benchmark::State &state, const Workload &w)
{
    const char separator = w.separator;
    timeColdCalls(
        state, w, [separator](const char *text, std::size_t length) { return count(text, length, separator); });
}

struct Implementation {
    const char *name;
    Count count;            // finds the end of the list itself
    CountKnown countKnown;  // or is given the characters before it
    ColdCalls cold;         // times it in the cold modes
    const char *symbol;     // for valgrind --toggle-collect
    bool needsNul;          // applies only to lists ended by NUL
    bool counts;            // gives the count (all but the floor)
};

// The implementations of both forms, then those of one form.
std::vector<Implementation> withTheScans(std::initializer_list<Implementation> ofTheForm)
{
    std::vector<Implementation> all = {
        // Where the kind is chosen at load time, the calls run in the chosen
        // kind's own function, whose name starts with the library's.
        {"iniElementCount", iniElementCount, nullptr, coldCalls<iniElementCount>, "iniElementCount*", false, true},
        {"iniElementCount_words",
         iniElementCountWords,
         nullptr,
         coldCalls<iniElementCountWords>,
         "iniElementCountWords",
         false,
         true},
        {"probe_floor", probeFloor, nullptr, coldCalls<probeFloor>, "probeFloor", false, false},
#ifdef INIELEMENTCOUNT_BENCH_BASELINE
        {"baseline",
         iniElementCountBaseline,
         nullptr,
         coldCalls<iniElementCountBaseline>,
         "iniElementCountBaseline",
         false,
         true},
#endif
        {"plain_loop", plainLoop, nullptr, coldCalls<plainLoop>, "*plainLoop*", false, true},
        {"count_known_length",
         nullptr,
         countKnownLength,
         coldCallsKnown<countKnownLength>,
         "*countKnownLength*",
         false,
         true},
    };
    all.insert(all.end(), ofTheForm);
    return all;
}

const std::vector<Implementation> delimitedImplementations =
    withTheScans({{"strchr+count", strchrCount, nullptr, coldCalls<strchrCount>, "*strchrCount*", false, true},
                  {"g_strsplit", glibSplit, nullptr, coldCalls<glibSplit>, "*glibSplit*", true, true}});
const std::vector<Implementation> doubledImplementations =
    withTheScans({{"strlen_walk", strlenWalk, nullptr, coldCalls<strlenWalk>, "*strlenWalk*", true, true}});

}  // namespace

// With --list, prints each FORM/SHAPE/IMPLEMENTATION/SIZE with the symbol to
// count instructions in; with --once NAME, makes the calls that NAME times,
// once over its lists, for valgrind to count. Otherwise runs Google Benchmark.
int main(int argc, char **argv)
{
    std::string corpusDir;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--corpus=", 9) == 0) {
            corpusDir = argv[i] + 9;
        } else {
            args.push_back(argv[i]);
        }
    }
    const Corpus corpus = readCorpus(corpusDir);
    if (corpus.lists.empty() || corpus.keys.empty()) {
        std::fprintf(stderr, "no .desktop lists found in --corpus=%s\n", corpusDir.c_str());
        return 1;
    }
    const std::string mode = args.size() > 1 ? args[1] : "";

    // With --once, only the workload of the benchmark named.
    const std::string once = mode == "--once" && args.size() > 2 ? args[2] : "";
    static const std::vector<Workload> workloads =  // alive while the benchmarks run
        makeWorkloads(corpus, [&](const std::string &name) {
            if (mode != "--once") {
                return true;
            }
            const std::size_t form = once.find('/');
            const std::size_t shape = once.find('/', form + 1);
            const std::size_t implementation = once.find('/', shape + 1);
            return once.substr(0, shape) + once.substr(implementation) == name;
        });
    std::size_t lists = 0;
    for (const Workload &w : workloads) {
        const bool doubled = w.separator == w.terminator;
        for (const Implementation &impl : doubled ? doubledImplementations : delimitedImplementations) {
            if (impl.needsNul && w.terminator != '\0') {
                continue;
            }
            const std::string name = w.name + "/" + impl.name + "/" + w.size;
            auto call = [&w, &impl](std::size_t i) {
                return impl.count != nullptr ? impl.count(w.list(i), w.separator, w.terminator)
                                             : impl.countKnown(w.list(i), w.lengths[i], w.separator);
            };
            if (mode == "--list") {
                std::printf("%s %s %.0f %zu\n",
                            name.c_str(),
                            impl.symbol,
                            w.bytesPerCall() * static_cast<double>(w.starts.size()),
                            w.starts.size());
                continue;
            }
            if (mode == "--once") {
                if (name == once) {
                    for (std::size_t i = 0; i < w.starts.size(); ++i) {
                        benchmark::DoNotOptimize(call(i));
                    }
                }
                continue;
            }
            for (std::size_t i = 0; impl.counts && i < w.starts.size(); ++i) {
                const int32_t expected = iniElementCount(w.list(i), w.separator, w.terminator);
                const int32_t got = call(i);
                if (got != expected) {
                    std::fprintf(stderr,
                                 "%s: counts %d, iniElementCount %d\n",
                                 name.c_str(),
                                 static_cast<int>(got),
                                 static_cast<int>(expected));
                    return 1;
                }
                ++lists;
            }
            // Each call takes the next list of the workload's order.
            if (w.size == "after-code" || w.size == "after-data") {
                benchmark::RegisterBenchmark(name.c_str(), [&w, impl](benchmark::State &state) { impl.cold(state, w); })
                    ->UseManualTime()
                    ->Iterations(20000);
                continue;
            }
            benchmark::RegisterBenchmark(name.c_str(), [&w, impl](benchmark::State &state) {
                std::vector<const char *> texts;
                std::vector<std::size_t> lengths;
                for (std::size_t i : w.order) {
                    texts.push_back(w.list(i));
                    lengths.push_back(w.lengths[i]);
                }
                std::size_t next = 0;
                if (impl.count != nullptr) {
                    for (auto _ : state) {
                        const char *text = texts[next];
                        benchmark::DoNotOptimize(text);
                        benchmark::DoNotOptimize(impl.count(text, w.separator, w.terminator));
                        next = next + 1 == texts.size() ? 0 : next + 1;
                    }
                } else {
                    for (auto _ : state) {
                        const char *text = texts[next];
                        benchmark::DoNotOptimize(text);
                        benchmark::DoNotOptimize(impl.countKnown(text, lengths[next], w.separator));
                        next = next + 1 == texts.size() ? 0 : next + 1;
                    }
                }
                state.SetBytesProcessed(
                    static_cast<int64_t>(static_cast<double>(state.iterations()) * w.bytesPerCall()));
            });
        }
    }
    if (mode == "--list" || mode == "--once") {
        return 0;
    }
    std::printf("every implementation agrees on all %zu lists\n", lists);

    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
