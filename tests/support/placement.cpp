#include "placement.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "iniElementCount.h"

namespace {

std::size_t pageSize()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

Cliff::Cliff(std::size_t capacity) : readable_((capacity + pageSize() - 1) / pageSize() * pageSize())
{
    const std::size_t mapped = readable_ + 2 * pageSize();
    // cppcheck-suppress invalidFunctionArg ; an anonymous mapping takes the descriptor -1
    void *map = mmap(nullptr, mapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) {
        throw std::runtime_error("mmap failed");
    }
    room_ = static_cast<char *>(map) + pageSize();
    if (mprotect(room_, readable_, PROT_READ | PROT_WRITE) != 0) {
        munmap(map, mapped);
        throw std::runtime_error("mprotect failed");
    }
}

Cliff::~Cliff()
{
    munmap(room_ - pageSize(), readable_ + 2 * pageSize());
}

const char *Cliff::place(const char *data, std::size_t size)
{
    if (size > readable_) {
        throw std::length_error("text longer than the cliff's room");
    }
    char *start = room_ + readable_ - size;
    std::memcpy(start, data, size);
    return start;
}

const char *Cliff::placeAtStart(const std::string &text)
{
    if (text.size() > readable_) {
        throw std::length_error("text longer than the cliff's room");
    }
    std::memcpy(room_, text.data(), text.size());
    return room_;
}

int32_t countAtCliff(const std::string &readable, char separator, char terminator)
{
    Cliff cliff(readable.size());
    return iniElementCount(cliff.place(readable), separator, terminator);
}

int32_t countInExactBlock(const std::string &readable, char separator, char terminator)
{
    std::unique_ptr<char[]> block(new char[readable.size()]);
    std::memcpy(block.get(), readable.data(), readable.size());
    return iniElementCount(block.get(), separator, terminator);
}

char fillerBesides(char a, char b)
{
    char f = 'x';
    while (f == a || f == b) {
        ++f;
    }
    return f;
}

std::string escaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            char hex[5];
            (void)std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    return out;
}
