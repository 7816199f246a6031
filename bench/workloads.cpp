#include "workloads.h"

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>

namespace {

constexpr std::size_t poolBytes = 256 * 1024;

const char *nameOf(Form form)
{
    return form == Form::delimited ? "delimited" : "doubled";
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

}  // namespace

double Workload::bytesPerCall() const
{
    double sum = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        sum += static_cast<double>(bytes(i));
    }
    return sum / static_cast<double>(starts.size());
}

std::string benchmarkName(const Workload &w, const std::string &implementation)
{
    return std::string(nameOf(w.form)) + "/" + w.shape + "/" + implementation + "/" +
           (w.size != 0 ? std::to_string(w.size) : "call");
}

// The corpus, read from the .desktop files in file order:
// - `lines`: the lines of the ';' lists (the values of Keywords, Categories,
//   MimeType and the like, translations included) as they stand, each
//   "KEY=VALUE" ended by its newline, and where each value starts;
// - `groups`: the key names of each group (Name, Name[de], Comment, ...), each
//   ended by NUL and the group's list closed by one more, and where each starts;
// - `lists` and `keys`: the same values and key names as one stream each,
//   without their ends, to cut lists of a given size from.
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

std::vector<Workload> makeWorkloads(const Corpus &corpus, const std::function<bool(const Workload &)> &wanted)
{
    const std::vector<std::size_t> sizes = {16, 64, 256, 1024, 4096, 16384, longestList};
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
    // Fixed element lengths, whose period a predictor can learn: a cliff at
    // one length would show here.
    for (std::size_t n : {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64}) {
        shapes.push_back({"fixed" + std::to_string(n), [n](std::mt19937 &) { return n; }, {4096}});
    }

    struct FormOf {
        Form form;
        char separator;
        char terminator;
        const std::string &corpus;
    };
    const std::vector<FormOf> forms = {{Form::delimited, ',', '\0', corpus.lists},
                                       {Form::doubled, '\0', '\0', corpus.keys}};

    std::vector<Workload> workloads;
    for (const FormOf &form : forms) {
        for (const Shape &shape : shapes) {
            for (std::size_t size : shape.sizes) {
                Workload w{form.form, shape.name, size, form.separator, form.terminator, {}, {}, {}, {}};
                if (!wanted(w)) {
                    continue;
                }
                std::mt19937 random =
                    generatorFor(std::string(nameOf(form.form)) + "/" + shape.name + "/" + std::to_string(size));
                // Real lists: ';' between elements and a newline after, as
                // they stand in the file; key names ended by NUL.
                const bool real = !shape.length;
                if (real && form.form == Form::delimited) {
                    w.separator = ';';
                    w.terminator = '\n';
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
    // Each value and each group of the corpus as its own call.
    Workload values{Form::delimited, "desktop-values", 0, ';', '\n', corpus.lines, corpus.values, {}, {}};
    if (wanted(values)) {
        workloads.push_back(std::move(values));
    }
    Workload groups{Form::doubled, "desktop-groups", 0, '\0', '\0', corpus.groups, corpus.groupStarts, {}, {}};
    if (wanted(groups)) {
        workloads.push_back(std::move(groups));
    }
    for (Workload &w : workloads) {
        for (std::size_t i = 0; i < w.starts.size(); ++i) {
            w.lengths.push_back(lengthBeforeEnd(w.list(i), w.separator, w.terminator));
            w.order.push_back(i);
        }
        // The corpus's values in an order too long for a predictor to learn:
        // every value the same number of times, shuffled as a whole.
        if (w.size == 0) {
            while (w.order.size() < std::size_t{1} << 17) {
                w.order.insert(
                    w.order.end(), w.order.begin(), w.order.begin() + static_cast<std::ptrdiff_t>(w.starts.size()));
            }
            std::mt19937 random = generatorFor(std::string(nameOf(w.form)) + "/" + w.shape + "/order");
            std::shuffle(w.order.begin(), w.order.end(), random);
        }
    }
    return workloads;
}
