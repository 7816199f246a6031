// Reads a list of keys, each ended by NUL and the list closed by one more NUL,
// into strings, with the vector sized up front from the count.
#include <iniElementCount.h>

#include <iostream>
#include <string>
#include <vector>

int main()
{
    static const char keys[] = "name\0path\0mode\0";  // the literal adds the closing NUL

    // A doubled-terminator list of n keys holds n - 1 separators.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(iniElementCount(keys, '\0', '\0')) + 1);
    for (const char *key = keys; *key != '\0'; key += names.back().size() + 1) {
        names.emplace_back(key);
    }

    std::cout << names.size() << " keys:";
    for (const std::string &name : names) {
        std::cout << ' ' << name;
    }
    std::cout << '\n';

    const std::string path = "/usr/local/bin:/usr/bin:/bin";
    std::cout << iniElementCount(path.c_str(), ':', '\0') + 1 << " folders in " << path << '\n';
    return 0;
}
