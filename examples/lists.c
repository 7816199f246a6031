/* Counts a few lists in both forms and prints each with its count. */
#include <iniElementCount.h>

#include <stdio.h>

struct list {
    const char *text;
    size_t length; /* characters shown, up to and including the end of the list */
    char separator;
    char terminator;
};

/* Prints the list as a C literal would show it, then its form and count. */
static void show(const struct list *l)
{
    char shown[64];
    size_t n = 0;
    size_t i;
    shown[n++] = '"';
    for (i = 0; i < l->length; ++i) {
        if (l->text[i] == '\0') {
            shown[n++] = '\\';
            shown[n++] = '0';
        } else if (l->text[i] == '\n') {
            shown[n++] = '\\';
            shown[n++] = 'n';
        } else {
            shown[n++] = l->text[i];
        }
    }
    shown[n++] = '"';
    shown[n] = '\0';
    printf("%-26s %-10s %d\n",
           shown,
           l->separator == l->terminator ? "doubled" : "delimited",
           (int)iniElementCount(l->text, l->separator, l->terminator));
}

int main(void)
{
    static const struct list lists[] = {
        {"red,green,blue", 15, ',', '\0'},
        {"red,green,blue,", 16, ',', '\0'},
        {"", 1, ',', '\0'},
        {"path=/usr/lib:/lib\n", 19, ':', '\n'},
        {"k1\0k2\0k3\0", 10, '\0', '\0'},
        {"only\0", 6, '\0', '\0'},
    };
    size_t i;
    printf("%-26s %-10s %s\n", "list", "form", "separators");
    for (i = 0; i < sizeof lists / sizeof lists[0]; ++i) {
        show(&lists[i]);
    }
    return 0;
}
