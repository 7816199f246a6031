/* The Python interpreter, built for the target, so that the ctypes test runs
 * in a Python of the library's own processor and word width. */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

int main(int argc, char **argv)
{
    return Py_BytesMain(argc, argv);
}
