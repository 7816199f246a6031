#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Texts placed against unreadable memory: a page mapped with no access stands
// on each side of the room for them, so that reading one character past the
// last one, or one before the first, faults.
class Cliff {
public:
    // Room for texts of up to `capacity` characters.
    explicit Cliff(std::size_t capacity);
    ~Cliff();
    Cliff(const Cliff &) = delete;
    Cliff &operator=(const Cliff &) = delete;

    // Copies `size` characters from `data` to end right before the unreadable
    // page that follows the room; returns the copy.
    const char *place(const char *data, std::size_t size);
    const char *place(const std::string &text)
    {
        return place(text.data(), text.size());
    }

    // Copies `text` to start right after the unreadable page that precedes the room.
    const char *placeAtStart(const std::string &text);

private:
    char *room_;
    std::size_t readable_;
};

// The count of `readable` when it stands right before the cliff, so that the
// scan may read every character of it and nothing further.
int32_t countAtCliff(const std::string &readable, char separator, char terminator);

// A heap block of exactly `offset` characters and `text`, which it holds from
// `offset` on: AddressSanitizer and valgrind see a read one character past it.
std::unique_ptr<char[]> inExactBlock(const std::string &text, std::size_t offset = 0);
