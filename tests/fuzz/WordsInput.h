#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// An argument vector made from fuzz input: a byte for the number of words, and then each word
// as libFuzzer's data provider takes a string of random length, so that every byte, NUL
// included, can stand in a word.
class WordsInput {
public:
    static std::vector<std::string> words(const std::uint8_t* data, std::size_t size);
};

}  // namespace fuzz
