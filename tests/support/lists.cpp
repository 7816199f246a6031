/*
 * Builds the texts of lists from a form, a length or a number of separators. The random and the
 * patterned bodies both avoid ending the list before the end that closed() adds.
 */
#include "support/lists.h"

#include "support/text.h"

bool isDoubled(const Form &f)
{
    return f.separator == f.terminator;
}

std::string closed(const std::string &body, const Form &f)
{
    return closed(body, f.separator, f.terminator);
}

std::string repeated(const std::string &piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

std::string randomBody(std::mt19937 &random, std::size_t n, double density, const Form &f)
{
    std::bernoulli_distribution isSeparator(density);
    // A list of characters, not a literal, so that the NUL is kept as one of them.
    const std::string others = {'a', '\0', '\x7f', '\x80', '\xff', ';', '/'};
    std::uniform_int_distribution<std::size_t> pick(0, others.size() - 1);
    std::string body;
    while (body.size() < n) {
        const char c = isSeparator(random) ? f.separator : others[pick(random)];
        // A refused character is drawn again: with '/' as both, "a/" cannot take another '/', but
        // "a" can.
        const bool endsEarly = c == f.terminator && (!isDoubled(f) || (!body.empty() && body.back() == f.terminator));
        if (!endsEarly) {
            body += c;
        }
    }
    return body;
}

std::string separatorsAmong(std::size_t separators, char separator, char terminator, char other, bool bare)
{
    std::string text;
    unsigned state = 12345;
    for (std::size_t i = 0; i < separators; ++i) {
        state = state * 1103515245U + 12345U;
        const std::size_t others = bare ? 0 : 1 + ((state >> 16) % 2);
        text.append(others, other);
        text += separator;
    }
    // Keeps the last separator apart from the end: two in the doubled form give "a/a/a//", where
    // "a/a///" would end one separator early.
    text += other;
    return closed(text, separator, terminator);
}
