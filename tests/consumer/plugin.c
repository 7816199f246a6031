/* A user's shared library that counts with the static archive linked into
 * it, built with -fvisibility=hidden: it exports its own function only. */
#include <iniElementCount.h>

__attribute__((visibility("default"))) int plugin_count(const char *list);

int plugin_count(const char *list)
{
    return (int)iniElementCount(list, ',', '\0');
}
