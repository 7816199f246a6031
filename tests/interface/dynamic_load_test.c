/* Loads the shared library at run time and finds the function by its plain
 * name: with dlopen and dlsym, or on Windows with LoadLibrary and GetProcAddress. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

typedef int32_t (*count_fn)(const char *, char, char);

/* Counts "k1\0k2\0k3\0\0" with the function `name` of the library at `path`,
 * or says why it cannot and gives -1. */
static int32_t count_with(const char *path, const char *name)
{
    static const char keys[] = "k1\0k2\0k3\0";
    count_fn count;
    int32_t got = -1;
#ifdef _WIN32
    HMODULE library = LoadLibraryA(path);
    FARPROC symbol;
    if (library == NULL) {
        (void)fprintf(stderr, "LoadLibrary %s: error %lu\n", path, (unsigned long)GetLastError());
        return -1;
    }
    symbol = GetProcAddress(library, name);
    if (symbol == NULL) {
        (void)fprintf(stderr, "GetProcAddress %s: error %lu\n", name, (unsigned long)GetLastError());
    }
#else
    void *library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    const void *symbol;
    if (library == NULL) {
        /* NOLINTNEXTLINE(concurrency-mt-unsafe): this program has one thread */
        (void)fprintf(stderr, "dlopen: %s\n", dlerror());
        return -1;
    }
    symbol = dlsym(library, name);
    if (symbol == NULL) {
        /* NOLINTNEXTLINE(concurrency-mt-unsafe): this program has one thread */
        (void)fprintf(stderr, "dlsym: %s\n", dlerror());
    }
#endif
    if (symbol != NULL) {
        /* ISO C has no cast from an object or a generic function pointer to
         * this one; both systems guarantee that the copy is the function. */
        memcpy((void *)&count, (const void *)&symbol, sizeof count);
        got = count(keys, '\0', '\0');
    }
#ifdef _WIN32
    FreeLibrary(library);
#else
    dlclose(library);
#endif
    return got;
}

int main(int argc, char **argv)
{
    int32_t got;
    if (argc != 2) {
        (void)fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    got = count_with(argv[1], "iniElementCount");
    if (got != 2) {
        (void)fprintf(stderr, "expected 2, got %d\n", (int)got);
        return 1;
    }
    return 0;
}
