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
        (void)fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        /* NOLINTNEXTLINE(concurrency-mt-unsafe): this program has one thread */
        (void)fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    symbol = dlsym(library, "iniElementCount");
    if (symbol == NULL) {
        /* NOLINTNEXTLINE(concurrency-mt-unsafe): this program has one thread */
        (void)fprintf(stderr, "dlsym: %s\n", dlerror());
        dlclose(library);
        return 1;
    }
    /* ISO C has no cast from object to function pointer; POSIX guarantees the copy. */
    memcpy(&count, &symbol, sizeof count);
    got = count(keys, '\0', '\0');
    dlclose(library);
    if (got != 2) {
        (void)fprintf(stderr, "expected 2, got %d\n", (int)got);
        return 1;
    }
    return 0;
}
