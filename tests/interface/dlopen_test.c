/* Loads the shared library at run time and finds the function by its plain name. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef int32_t (*count_fn)(const char *, char, char);

int main(int argc, char **argv)
{
    static const char keys[] = "k1\0k2\0k3\0";
    void *library;
    void *symbol;
    count_fn count;
    int32_t got;

    if (argc != 2) {
        fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    symbol = dlsym(library, "iniElementCount");
    if (symbol == NULL) {
        fprintf(stderr, "dlsym: %s\n", dlerror());
        return 1;
    }
    /* ISO C has no cast from object to function pointer; POSIX guarantees the copy. */
    memcpy(&count, &symbol, sizeof count);
    got = count(keys, '\0', '\0');
    if (got != 2) {
        fprintf(stderr, "expected 2, got %d\n", (int)got);
        return 1;
    }
    dlclose(library);
    return 0;
}
