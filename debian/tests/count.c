#include <iniElementCount.h>
#include <stdio.h>

/* Prints "2 2": the counts of a delimited and of a doubled-terminator list. */
int main(void)
{
    int delimited = iniElementCount("red,green,blue", ',', '\0');
    int doubled = iniElementCount("k1\0k2\0k3\0", '\0', '\0');
    printf("%d %d\n", delimited, doubled);
    return 0;
}
