#pragma once

#include "toolkit/DropItems.h"

namespace toolkit {

class CommandButton;

// How a drop is made, of the ways that a drag offers.
enum class DropAction { None, Copy, Link };

// What a drop on a button may do, whatever draws the button: the button takes a drag only
// with both of its handlers set, and then as its onDragEnter answers; the drop is made as a
// copy where the drag offers one, else as a link, and never as a move, after which the
// program the drag came from would delete what it thinks was moved.
class DropRule {
public:
    static DropAnswer answer(const CommandButton& button, const DropItems& items);
    static DropAction action(bool copyOffered, bool linkOffered);
};

}  // namespace toolkit
