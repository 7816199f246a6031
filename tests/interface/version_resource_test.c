/* The version resource of the DLL, as Windows shows it in the file's
 * properties: the numbers and the strings carry the library's version, and
 * the strings describe it and name its licence. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

/* The string `name` of the resource's US English, Unicode block, or "". */
static const char *text(const void *info, const char *name)
{
    char path[64];
    char *value = NULL;
    UINT size = 0;
    (void)snprintf(path, sizeof path, "\\StringFileInfo\\040904B0\\%s", name);
    if (!VerQueryValueA(info, path, (void **)&value, &size) || size == 0) {
        return "";
    }
    return value;
}

/* MAJOR.MINOR.PATCH of a version held in two 32-bit halves. */
static const char *dotted(DWORD high, DWORD low, char *out, size_t size)
{
    (void)snprintf(
        out, size, "%lu.%lu.%lu", (unsigned long)HIWORD(high), (unsigned long)LOWORD(high), (unsigned long)HIWORD(low));
    return out;
}

static int expect(const char *what, const char *got, const char *wanted, int whole)
{
    if (whole ? strcmp(got, wanted) != 0 : strstr(got, wanted) == NULL) {
        (void)fprintf(stderr, "%s is \"%s\", expected %s\"%s\"\n", what, got, whole ? "" : "it to hold ", wanted);
        return 1;
    }
    return 0;
}

int main(int argc, char **argv)
{
    static char info[4096];
    VS_FIXEDFILEINFO *fixed = NULL;
    UINT size = 0;
    char numbers[32];
    int failures = 0;

    if (argc != 3) {
        (void)fprintf(stderr, "usage: %s DLL VERSION\n", argv[0]);
        return 2;
    }
    if (GetFileVersionInfoSizeA(argv[1], NULL) > sizeof info || !GetFileVersionInfoA(argv[1], 0, sizeof info, info)) {
        (void)fprintf(stderr, "%s has no version resource (error %lu)\n", argv[1], (unsigned long)GetLastError());
        return 1;
    }
    if (!VerQueryValueA(info, "\\", (void **)&fixed, &size) || size < sizeof *fixed) {
        (void)fprintf(stderr, "no fixed file information\n");
        return 1;
    }
    failures += expect("the file version",
                       dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS, numbers, sizeof numbers),
                       argv[2],
                       1);
    failures += expect("the product version",
                       dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS, numbers, sizeof numbers),
                       argv[2],
                       1);
    failures += expect("FileVersion", text(info, "FileVersion"), argv[2], 1);
    failures += expect("ProductVersion", text(info, "ProductVersion"), argv[2], 1);
    failures += expect("ProductName", text(info, "ProductName"), "iniElementCount", 1);
    failures += expect("FileDescription", text(info, "FileDescription"), "separators", 0);
    failures += expect("LegalCopyright", text(info, "LegalCopyright"), "MIT License", 0);
    return failures == 0 ? 0 : 1;
}
