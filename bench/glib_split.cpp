/*
 * Counts separators by letting GLib split the text.
 */
#include <glib.h>

#include "peers.h"

__attribute__((noinline)) int32_t glibSplit(const char *text, char separator, char /*terminator*/)
{
    const char delimiter[] = {separator, '\0'};
    gchar **parts = g_strsplit(text, delimiter, -1);
    const guint elements = g_strv_length(parts);
    g_strfreev(parts);
    // Empty text gives no pieces, hence the guard; "a;b;" gives three, so 2.
    return elements > 0 ? static_cast<int32_t>(elements) - 1 : 0;
}
