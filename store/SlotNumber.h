#pragma once

#include <array>
#include <stdexcept>

namespace store {

// One of the bar's eight slots, 1 to 8. It knows which records of the file hold
// the slot's name and program path.
class SlotNumber {
public:
    static constexpr int first = 1;
    static constexpr int last = 8;
    static constexpr int count = last - first + 1;

    explicit constexpr SlotNumber(int number) : m_number(number) {
        if (number < first || number > last) {
            throw std::out_of_range("slot number must be 1 to 8");
        }
    }

    constexpr int value() const { return m_number; }
    // Zero-based, for arrays indexed by slot.
    constexpr int index() const { return m_number - first; }
    constexpr int nameRecord() const { return m_number + 2; }
    constexpr int pathRecord() const { return m_number + 10; }

    static constexpr std::array<SlotNumber, count> all() {
        return {SlotNumber(1), SlotNumber(2), SlotNumber(3), SlotNumber(4),
                SlotNumber(5), SlotNumber(6), SlotNumber(7), SlotNumber(8)};
    }

    friend constexpr bool operator==(SlotNumber, SlotNumber) = default;

private:
    int m_number;
};

}  // namespace store
