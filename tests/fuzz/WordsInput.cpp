/*
 * Turns any input, even an empty one, into a vector: once the bytes run out, the provider gives
 * zero for the count and empty strings for the words.
 */
#include "tests/fuzz/WordsInput.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace fuzz {

namespace {

constexpr std::size_t mostWords = 8;

}  // namespace

std::vector<std::string> WordsInput::words(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::string> words(input.ConsumeIntegralInRange<std::size_t>(0, mostWords));
    for (std::string& word : words) {
        word = input.ConsumeRandomLengthString();
    }
    return words;
}

}  // namespace fuzz
