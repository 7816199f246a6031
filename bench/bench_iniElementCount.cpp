// iniElementCount against the plain byte loop and what its users would write
// instead, on lists shaped like real ones: random element lengths, a sweep of
// fixed lengths, long elements and the lists of real .desktop entry files,
// from 16 bytes to 30000, in both forms. Every implementation must give the
// same count on every list before anything is timed.
//
// usage: iniElementCount_bench --corpus=DIR [--list | --once NAME | benchmark flags]
//   DIR holds the .desktop files whose ';' lists and key names are measured.

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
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

using Count = int32_t (*)(const char *, char, char);

struct Implementation {
    const char *name;
    Count count;
    const char *symbol;  // for valgrind --toggle-collect
};

const std::vector<Implementation> delimitedImplementations = {{"iniElementCount", iniElementCount, "iniElementCount"},
                                                              {"plain_loop", plainLoop, "*plainLoop*"},
                                                              {"strchr+count", strchrCount, "*strchrCount*"}};
const std::vector<Implementation> doubledImplementations = {{"iniElementCount", iniElementCount, "iniElementCount"},
                                                            {"plain_loop", plainLoop, "*plainLoop*"},
                                                            {"strlen_walk", strlenWalk, "*strlenWalk*"}};

// Lists of one form, shape and size, timed in turn so that no branch
// predictor can learn one list by heart: together they fill 256 KiB.
struct Workload {
    std::string name;  // FORM/SHAPE/IMPLEMENTATION/SIZE once the implementation is added
    char separator;
    char terminator;
    std::size_t size;
    std::vector<std::string> lists;
};

constexpr std::size_t poolBytes = 256 * 1024;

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

// The corpus: the ';' lists of the .desktop files in `dir` (the values of
// Keywords, Categories, MimeType and the like, translations included), and the
// key names of each group as NUL-ended elements, each stream in file order.
struct Corpus {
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
    for (const std::string &file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#' || line[0] == '[') {
                continue;
            }
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos) {
                continue;
            }
            const std::string key = line.substr(0, equals);
            corpus.keys += key;
            corpus.keys += '\0';
            const std::string base = key.substr(0, key.find('['));
            if (std::find(listKeys.begin(), listKeys.end(), base) != listKeys.end()) {
                corpus.lists += line.substr(equals + 1);
            }
        }
    }
    return corpus;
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
                Workload w{name, form.separator, form.terminator, size, {}};
                if (!shape.length) {
                    // Real lists: ';' between elements and a newline after, as
                    // they stand in the file; key names ended by NUL. Each list
                    // starts with a whole element.
                    const bool doubled = form.separator == form.terminator;
                    w.separator = doubled ? '\0' : ';';
                    w.terminator = doubled ? '\0' : '\n';
                    std::uniform_int_distribution<std::size_t> at(0, form.corpus.size() - 1);
                    for (std::size_t i = listsFor(size); i > 0; --i) {
                        const std::size_t start = (form.corpus.find(w.separator, at(random)) + 1) % form.corpus.size();
                        w.lists.push_back(windowOf(form.corpus, start, size, w.separator, w.terminator));
                    }
                } else {
                    for (std::size_t i = listsFor(size); i > 0; --i) {
                        w.lists.push_back(makeList(size, form.separator, form.terminator, random, shape.length));
                    }
                }
                workloads.push_back(std::move(w));
            }
        }
    }
    return workloads;
}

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
            const std::string name = w.name + "/" + impl.name + "/" + std::to_string(w.size);
            if (mode == "--list") {
                std::printf("%s %s %zu\n", name.c_str(), impl.symbol, w.size * w.lists.size());
                continue;
            }
            if (mode == "--once") {
                if (name == once) {
                    for (const std::string &list : w.lists) {
                        benchmark::DoNotOptimize(impl.count(list.data(), w.separator, w.terminator));
                    }
                }
                continue;
            }
            for (const std::string &list : w.lists) {
                const int32_t expected = iniElementCount(list.data(), w.separator, w.terminator);
                const int32_t got = impl.count(list.data(), w.separator, w.terminator);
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
            benchmark::RegisterBenchmark(name.c_str(), [&w, impl](benchmark::State &state) {
                std::vector<const char *> texts;
                for (const std::string &list : w.lists) {
                    texts.push_back(list.data());
                }
                const std::size_t mask = texts.size() - 1;
                std::size_t next = 0;
                for (auto _ : state) {
                    const char *text = texts[next];
                    benchmark::DoNotOptimize(text);
                    benchmark::DoNotOptimize(impl.count(text, w.separator, w.terminator));
                    next = (next + 1) & mask;
                }
                state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(w.size));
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
