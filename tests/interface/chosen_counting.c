/* Where the dynamic loader bound iniElementCount in the library at argv[1],
 * as an offset from the library's start, and whether this processor has
 * SSE2: prints "OFFSET SSE2", SSE2 being 1 or 0. */
#define _GNU_SOURCE
#include <cpuid.h>
#include <dlfcn.h>
#include <stdio.h>

int main(int argc, char **argv)
{
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    void *library;
    void *bound;
    Dl_info info;
    int sse2;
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
    sse2 = __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (edx & bit_SSE2) != 0;
    printf("%lu %d\n", (unsigned long)((const char *)bound - (const char *)info.dli_fbase), sse2);
    dlclose(library);
    return 0;
}
