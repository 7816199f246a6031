/* A program that uses the installed library, one way or another. */
#include <iniElementCount.h>

#include <stdio.h>

int main(void)
{
    static const char colours[] = "red,green,blue";
    static const char keys[] = "k1\0k2\0k3\0";
    const int32_t delimited = iniElementCount(colours, ',', '\0');
    const int32_t doubled = iniElementCount(keys, '\0', '\0');
    printf("%d %d\n", (int)delimited, (int)doubled);
    return delimited == 2 && doubled == 2 ? 0 : 1;
}
