#pragma once

#include <string>

// `body` followed by the end of its list: the terminator, and in the doubled
// form (separator and terminator the same) the terminator once more.
std::string closed(std::string body, char separator, char terminator);

// A character that is neither `a` nor `b`, for the scan to pass over.
char fillerBesides(char a, char b);

// `text` with every character outside printable ASCII written as \xNN.
std::string escaped(const std::string &text);
