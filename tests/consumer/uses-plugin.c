/* A program that counts through the user's shared library. */
#include <stdio.h>

int plugin_count(const char *list);

int main(void)
{
    const int count = plugin_count("red,green,blue");
    printf("%d\n", count);
    return count == 2 ? 0 : 1;
}
