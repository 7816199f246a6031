/*
 * iniElementCount - count the separators of a list held in a character buffer.
 *
 * Two list forms are read, chosen by whether separator and terminator differ:
 *
 *   delimited (separator != terminator): elements stand between separators and
 *     the list ends at the first terminator.
 *       "red,green,blue" with ',' and '\0'         -> 2
 *
 *   doubled (separator == terminator): every element is ended by the
 *     terminator and the list ends where the terminator stands twice in a row.
 *       "k1\0k2\0k3\0\0" with '\0' and '\0'       -> 2
 *
 * The result counts separators, not elements: a list of n elements yields
 * n - 1, and an empty list or a list of one element yields 0. Empty elements
 * and a separator directly before the end are counted. Characters compare as
 * unsigned 8-bit values; any of the 256 values may serve as either argument.
 *
 * The count is capped at 30001. The scan stops as soon as it reaches the cap,
 * so a list with 30001 or more separators yields 30001 and is read only up to
 * its 30001st separator (delimited form) or the character after it (doubled
 * form). The cap bounds the result, not the scan: a long stretch without
 * separators is read in full up to the end of the list.
 *
 * The caller guarantees that text is readable from its first character up to
 * the end of its list (the terminator, or the second terminator of the closing
 * pair), or up to the last character read when the cap is reached; it need not
 * end with a NUL unless NUL is the terminator ("a;b/c;d" with ';' and '/' is
 * read up to the '/' and gives 1). Nothing past that is read, not even within
 * the same word or page.
 *
 * A null text yields 0 and reads nothing. The function keeps no state and
 * writes nothing, so any thread may call it at any time, on the same text too.
 */
#ifndef INIELEMENTCOUNT_H
#define INIELEMENTCOUNT_H

#include <stdint.h>

/*
 * The shared library exports the function, and nothing else. The static
 * library is built with INIELEMENTCOUNT_STATIC defined (its CMake target and
 * `pkg-config --static` define it for programs too), so that the function
 * keeps hidden visibility there and a shared library linking the archive does
 * not export it unless it says so itself.
 *
 * On Windows the DLL's .def file names what it exports, and the declaration
 * carries no __declspec(dllimport): a program that calls the function through
 * the import library reaches it by one jump through the import table, and the
 * same declaration serves the static library, so no define is needed for either.
 */
#if defined(_WIN32) || defined(__CYGWIN__) || defined(INIELEMENTCOUNT_STATIC)
#define INIELEMENTCOUNT_EXPORT
#elif defined(__GNUC__) || defined(__clang__)
#define INIELEMENTCOUNT_EXPORT __attribute__((visibility("default")))
#else
#define INIELEMENTCOUNT_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

INIELEMENTCOUNT_EXPORT int32_t iniElementCount(const char *text, char separator, char terminator);

#ifdef __cplusplus
}
#endif

#endif /* INIELEMENTCOUNT_H */
