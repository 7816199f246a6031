/*
 * Lays texts out so that a read outside them shows. A Cliff maps its whole range without access,
 * then opens all but the first and last page; texts are copied against either edge of that room.
 * The helpers above it give Windows and POSIX systems the same four operations, with a null
 * pointer or false for failure.
 */
#include "support/placement.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "iniElementCount.h"

namespace {

// The system's part: pages of memory that cannot be read until made readable.
#ifdef _WIN32
std::size_t pageSize()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

char *mapUnreadable(std::size_t size)
{
    return static_cast<char *>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS));
}

bool makeReadable(char *start, std::size_t size)
{
    // VirtualProtect fails without a place to store the old protection, though it is not used
    // here.
    DWORD before = 0;
    return VirtualProtect(start, size, PAGE_READWRITE, &before) != 0;
}

void unmap(char *start, std::size_t)
{
    // MEM_RELEASE takes the base address of the reservation and a size of 0, and frees all of it.
    VirtualFree(start, 0, MEM_RELEASE);
}
#else
std::size_t pageSize()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

char *mapUnreadable(std::size_t size)
{
    // cppcheck-suppress invalidFunctionArg ; an anonymous mapping takes the descriptor -1
    void *map = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return map == MAP_FAILED ? nullptr : static_cast<char *>(map);
}

bool makeReadable(char *start, std::size_t size)
{
    return mprotect(start, size, PROT_READ | PROT_WRITE) == 0;
}

// cppcheck-suppress constParameterPointer ; the mapping it ends is not left as it was
void unmap(char *start, std::size_t size)
{
    munmap(start, size);
}
#endif

}  // namespace

// Rounds up to whole pages, as protection works by page: with pages of 4096, a capacity of 5000
// gives 8192, and 16384 are mapped.
Cliff::Cliff(std::size_t capacity) : readable_((capacity + pageSize() - 1) / pageSize() * pageSize())
{
    const std::size_t mapped = readable_ + (2 * pageSize());
    char *map = mapUnreadable(mapped);
    if (map == nullptr) {
        throw std::runtime_error("cannot map unreadable memory");
    }
    room_ = map + pageSize();
    if (!makeReadable(room_, readable_)) {
        // The destructor does not run when the constructor throws, so the mapping is released
        // here.
        unmap(map, mapped);
        throw std::runtime_error("cannot make memory readable");
    }
}

Cliff::~Cliff()
{
    unmap(room_ - pageSize(), readable_ + (2 * pageSize()));
}

const char *Cliff::place(const char *data, std::size_t size)
{
    if (size > readable_) {
        throw std::length_error("text longer than the cliff's room");
    }
    // The end is fixed and the start moves: 10 characters in a room of 4096 start at 4086.
    char *start = room_ + readable_ - size;
    std::memcpy(start, data, size);
    return start;
}

const char *Cliff::placeAtStart(const std::string &text)
{
    if (text.size() > readable_) {
        throw std::length_error("text longer than the cliff's room");
    }
    // Only the front edge is guarded here; the rest of the room after the text stays readable.
    std::memcpy(room_, text.data(), text.size());
    return room_;
}

int32_t countAtCliff(const std::string &readable, char separator, char terminator)
{
    Cliff cliff(readable.size());
    return iniElementCount(cliff.place(readable), separator, terminator);
}

std::unique_ptr<char[]> inExactBlock(const std::string &text, std::size_t offset)
{
    std::unique_ptr<char[]> block(new char[offset + text.size()]);
    std::memcpy(block.get() + offset, text.data(), text.size());
    return block;
}
