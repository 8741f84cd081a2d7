#pragma once

#include <string>

#include "store/SlotNumber.h"

namespace bar {
class BarWindow;
}

namespace store {
class SlotStore;
}

namespace launch {
class DroppedProgram;
struct DropError;
}  // namespace launch

namespace toolkit {
enum class MessageChoice;
}  // namespace toolkit

namespace editing {

class SlotDialogs;

// A program dropped on a slot in edit mode takes the picker's place in the edit chain: its
// path is stored at once, and the name dialog follows with the program's name filled in.
// What cannot be a program is refused with a message over the bar, and nothing is stored.
class ProgramDrop {
public:
    ProgramDrop(const store::SlotStore& store, bar::BarWindow& bar, SlotDialogs& dialogs);

    void programDropped(store::SlotNumber slot, const std::string& file);

private:
    void storeProgram(store::SlotNumber slot, const launch::DroppedProgram& program);
    void writeFailureAnswered(store::SlotNumber slot, const launch::DroppedProgram& program,
                              toolkit::MessageChoice choice);
    void refuse(const std::string& file, const launch::DropError& error);

    const store::SlotStore& m_store;
    bar::BarWindow& m_bar;
    SlotDialogs& m_dialogs;
};

}  // namespace editing
