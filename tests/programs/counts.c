/*
 * Counts the lists of model_table.h, whose counts the tests' model gave
 * (table.cpp), with the library, in a program of any kind: one with a C
 * library, which prints each wrong count, or, with FREESTANDING defined, one
 * with none and a start-up of its own, which calls the library from _start
 * and ends by a system call. The exit status is the number of lists counted
 * wrongly, at most 100: 0 where every count is right.
 */
#include <iniElementCount.h>

#include "model_table.h"

#if !defined(FREESTANDING)
#include <stdio.h>
#endif

static int wrongCounts(void)
{
    int wrong = 0;
    unsigned long i;
    for (i = 0; i < sizeof lists / sizeof lists[0]; ++i) {
        const struct List *list = &lists[i];
        const int32_t count = iniElementCount(texts + list->offset, list->separator, list->terminator);
        if (count != list->count) {
#if !defined(FREESTANDING)
            printf("list %lu (separator 0x%02x, terminator 0x%02x): counted %d, the model gives %d\n",
                   i,
                   (unsigned char)list->separator,
                   (unsigned char)list->terminator,
                   (int)count,
                   list->count);
#endif
            wrong += wrong < 100 ? 1 : 0;
        }
    }
    return wrong;
}

#if defined(FREESTANDING)
static void exitWith(int status)
{
#if defined(__x86_64__)
    __asm__ volatile("syscall" : : "a"(60), "D"(status) : "rcx", "r11", "memory");
#elif defined(__i386__)
    __asm__ volatile("int $0x80" : : "a"(1), "b"(status) : "memory");
#else
#error "exitWith knows the system calls of x86-64 and i386 Linux"
#endif
    for (;;) {
    }
}

/* The kernel leaves the stack 16-byte aligned, not as a call would. */
__attribute__((force_align_arg_pointer)) void _start(void)
{
    exitWith(wrongCounts());
}
#else
int main(void)
{
    const int wrong = wrongCounts();
    printf("%d%s of %lu lists counted wrongly\n",
           wrong,
           wrong == 100 ? " or more" : "",
           (unsigned long)(sizeof lists / sizeof lists[0]));
    return wrong;
}
#endif
