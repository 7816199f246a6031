#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A text placed so that reading one character past its last one faults: the
// last character is the last readable byte before a page mapped with no access.
class Cliff {
public:
    // Room for texts of up to `capacity` characters.
    explicit Cliff(std::size_t capacity);
    ~Cliff();
    Cliff(const Cliff &) = delete;
    Cliff &operator=(const Cliff &) = delete;

    // Copies `size` characters from `data` to end at the cliff; returns the copy.
    const char *place(const char *data, std::size_t size);
    const char *place(const std::string &text) { return place(text.data(), text.size()); }

private:
    char *base_;
    std::size_t readable_;
    std::size_t mapped_;
};

// The count of `readable` when it stands right before the cliff, so that the
// scan may read every character of it and nothing further.
int32_t countAtCliff(const std::string &readable, char separator, char terminator);

// The count of `readable` copied into a heap block of exactly its size, where
// AddressSanitizer and valgrind see a read one character further.
int32_t countInExactBlock(const std::string &readable, char separator, char terminator);

// `text` with every character outside printable ASCII written as \xNN.
std::string escaped(const std::string &text);
