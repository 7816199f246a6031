/* Calls the library from C, linked against it by name. */
#include "iniElementCount.h"

#include <stdio.h>

static int check(const char *text, char separator, char terminator, int32_t expected)
{
    const int32_t got = iniElementCount(text, separator, terminator);
    if (got != expected) {
        printf("expected %d, got %d\n", (int)expected, (int)got);
        return 1;
    }
    return 0;
}

int main(void)
{
    static const char colours[] = "red,green,blue";
    static const char keys[] = "k1\0k2\0k3\0"; /* the literal adds the closing NUL */
    int failures = 0;
    failures += check(colours, ',', '\0', 2);
    failures += check(keys, '\0', '\0', 2);
    failures += check(NULL, ',', '\0', 0);
    return failures == 0 ? 0 : 1;
}
