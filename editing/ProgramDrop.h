#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "editing/EditEnding.h"
#include "launch/DroppedProgram.h"
#include "store/SlotNumber.h"

namespace bar {
class BarWindow;
}

namespace store {
class SlotStore;
}

namespace editing {

// A program dropped on a slot in edit mode takes the picker's place in the edit chain: its
// path is stored at once, and the name dialog follows with the program's name filled in.
// What cannot be a program is refused with a message over the bar, and nothing is stored.
class ProgramDrop {
public:
    ProgramDrop(const store::SlotStore& store, bar::BarWindow& bar);

    void programDropped(store::SlotNumber slot, const std::string& file);

    // What a dropped file means as a slot's program, read once as a file from outside; or,
    // where it cannot be one, the message that says why. The picker's Applications place
    // takes an application's file through here too, so that both refuse alike.
    static std::expected<launch::DroppedProgram, std::string> read(const std::string& file);

    // The dropped program is stored: the edit goes on with the name dialog, which offers the
    // program's name.
    std::function<void(store::SlotNumber, std::string_view name)> onStored;

private:
    void storeProgram(store::SlotNumber slot, const launch::DroppedProgram& program);
    void refuse(const std::string& message);

    const store::SlotStore& m_store;
    bar::BarWindow& m_bar;
    EditEnding m_ending;
};

}  // namespace editing
