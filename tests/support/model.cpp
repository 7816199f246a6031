#include "support/model.h"

#include <stdexcept>
#include <vector>

#include "support/cap.h"

ExpectedScan expectedScan(const std::string &text, char separator, char terminator)
{
    const bool doubled = separator == terminator;

    // The list ends at its first terminator, or at the first pair of them.
    const std::string end = doubled ? std::string(2, terminator) : std::string(1, terminator);
    const std::size_t endStart = text.find(end);
    if (endStart == std::string::npos) {
        throw std::invalid_argument("text does not hold the end of its list");
    }
    const std::size_t endLast = endStart + end.size() - 1;

    // Every separator before the end counts; in the doubled form the first
    // terminator of the closing pair is part of the end, not a separator.
    std::vector<std::size_t> separators;
    for (std::size_t at = text.find(separator); at < endStart; at = text.find(separator, at + 1)) {
        separators.push_back(at);
    }

    const auto cap = static_cast<std::size_t>(countCap);
    if (separators.size() < cap) {
        return {static_cast<int32_t>(separators.size()), endLast};
    }
    // At the cap the scan stops on the capping separator; in the doubled form
    // it has already looked at the character after it.
    const std::size_t capping = separators[cap - 1];
    return {countCap, doubled ? capping + 1 : capping};
}
