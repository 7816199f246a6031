/* Where the dynamic loader bound iniElementCount in the library at argv[1]:
 * prints its offset from the library's start. */
#define _GNU_SOURCE /* NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): glibc's for dladdr */
#include <dlfcn.h>
#include <stdio.h>

int main(int argc, char **argv)
{
    void *library;
    void *bound;
    Dl_info info;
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
    /* NOLINTNEXTLINE(concurrency-mt-unsafe): this program has one thread */
    bound = dlsym(library, "iniElementCount");
    if (bound == NULL || dladdr(bound, &info) == 0) {
        (void)fprintf(stderr, "iniElementCount is not bound in %s\n", argv[1]);
        dlclose(library);
        return 1;
    }
    printf("%lu\n", (unsigned long)((const char *)bound - (const char *)info.dli_fbase));
    dlclose(library);
    return 0;
}
