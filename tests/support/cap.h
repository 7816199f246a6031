#pragma once

#include <cstdint>

// The most separators a call counts: the scan stops once it has counted this
// many, so a list with more yields this. The tests write every count around
// the cap from it.
constexpr int32_t countCap = 30001;
