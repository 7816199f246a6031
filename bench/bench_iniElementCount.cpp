// iniElementCount against what its users would write instead, over list
// lengths from 16 bytes to 30000 and over short and long elements, in both
// forms. Every implementation must give the same count on every input before
// anything is timed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

struct Form {
    const char *name;
    char separator;
    char terminator;
    std::vector<Implementation> implementations;
};

// A list of exactly `length` bytes, its end included, whose elements are
// `element` characters long (the last one may be shorter or a little longer).
std::string makeList(const Form &form, std::size_t length, std::size_t element)
{
    const bool doubled = form.separator == form.terminator;
    const std::size_t bodyLength = length - (doubled ? 2 : 1);
    std::string list;
    char letter = 'a';
    while (list.size() < bodyLength) {
        if (!list.empty()) {
            if (bodyLength - list.size() < 2) {
                list += letter;  // no room for another element: lengthen the last
                continue;
            }
            list += form.separator;
            letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
        }
        list.append(std::min(element, bodyLength - list.size()), letter);
    }
    list += form.terminator;
    if (doubled) {
        list += form.terminator;
    }
    return list;
}

}  // namespace

// With --list, prints each FORM/ELEMENTS/IMPLEMENTATION/LENGTH with the symbol
// to count instructions in; with --once NAME, makes only the call that NAME
// times, once, for valgrind to count. Otherwise runs Google Benchmark.
int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::vector<Form> forms = {
        {"delimited",
         ',',
         '\0',
         {{"iniElementCount", iniElementCount, "iniElementCount"},
          {"plain_loop", plainLoop, "*plainLoop*"},
          {"strchr+count", strchrCount, "*strchrCount*"}}},
        {"doubled",
         '\0',
         '\0',
         {{"iniElementCount", iniElementCount, "iniElementCount"},
          {"plain_loop", plainLoop, "*plainLoop*"},
          {"strlen_walk", strlenWalk, "*strlenWalk*"}}},
    };
    const std::vector<std::size_t> lengths = {16, 64, 256, 1024, 4096, 16384, 30000};
    const std::vector<std::pair<const char *, std::size_t>> elements = {{"short", 7}, {"long", 63}};

    static std::vector<std::string> lists;  // kept alive while the benchmarks run
    lists.reserve(forms.size() * lengths.size() * elements.size());
    for (const Form &form : forms) {
        for (const auto &element : elements) {
            for (std::size_t length : lengths) {
                lists.push_back(makeList(form, length, element.second));
                const std::string &list = lists.back();
                for (const Implementation &impl : form.implementations) {
                    const std::string name =
                        std::string(form.name) + "/" + element.first + "/" + impl.name + "/" + std::to_string(length);
                    if (mode == "--list") {
                        std::printf("%s %s\n", name.c_str(), impl.symbol);
                    } else if (mode == "--once") {
                        if (argc > 2 && name == argv[2]) {
                            benchmark::DoNotOptimize(impl.count(list.data(), form.separator, form.terminator));
                        }
                    } else {
                        const int32_t expected = iniElementCount(list.data(), form.separator, form.terminator);
                        const int32_t got = impl.count(list.data(), form.separator, form.terminator);
                        if (got != expected) {
                            std::fprintf(stderr,
                                         "%s: counts %d, iniElementCount %d\n",
                                         name.c_str(),
                                         static_cast<int>(got),
                                         static_cast<int>(expected));
                            return 1;
                        }
                        benchmark::RegisterBenchmark(name.c_str(), [&list, &form, impl](benchmark::State &state) {
                            const char *text = list.data();
                            for (auto _ : state) {
                                benchmark::DoNotOptimize(text);
                                benchmark::DoNotOptimize(impl.count(text, form.separator, form.terminator));
                            }
                            state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                                                    static_cast<int64_t>(list.size()));
                        });
                    }
                }
            }
        }
    }
    if (mode == "--list" || mode == "--once") {
        return 0;
    }
    std::printf("every implementation agrees on all %zu lists\n", lists.size());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
