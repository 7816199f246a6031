// The header as a C++11 program sees it: C linkage and the exact signature.
#include "iniElementCount.h"

#include <type_traits>

static_assert(std::is_same<decltype(&iniElementCount), int32_t (*)(const char *, char, char)>::value,
              "iniElementCount has the documented signature");

int main()
{
    return iniElementCount("a;b\n", ';', '\n') == 1 ? 0 : 1;
}
