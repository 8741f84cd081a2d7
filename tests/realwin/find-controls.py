#!/usr/bin/python3
"""Finds the bar's windows and controls on Linux by their accessible names, through AT-SPI,
for realwin-test.sh; tests/windows/FindControls.cpp answers the same requests under Wine.

    find-controls.py

reads one request a line on its standard input and answers each with one line:

    rect PID FORM CONTROL      "ok X Y WIDTH HEIGHT", the control's place on the screen
    caption PID FORM CONTROL   "ok TEXT", what the control shows as its caption
    checked PID FORM CONTROL   "ok yes" or "ok no"
    rows PID FORM CONTROL      "ok ROW<TAB>ROW...", the texts of a list's rows
    row PID FORM CONTROL N     "ok X Y WIDTH HEIGHT", the place of a list's row N, from 0

or "none" where the window is not shown or holds no such control. PID is the program's
process, FORM and CONTROL are designer names ("Form12", "Command1"), and the CONTROL "-" is
the window itself, whose place is that of its client area. Each designer name stands for
what a screen reader learns of the control: its role and accessible name, or for the bar's
slot buttons, whose names are their captions, the key its description names.
"""

import sys

import pyatspi

OK = ("push button", "OK")


def named(role, name):
    return lambda accessible: accessible.getRoleName() == role and accessible.name == name


def described(role, description):
    return (lambda accessible: accessible.getRoleName() == role and
            accessible.description == description)


def slot_button(number):
    def matches(accessible):
        return (accessible.getRoleName() == "push button" and
                accessible.description.split("\n")[-1] == f"Key {number}")
    return matches


BAR = {f"Command{n}": slot_button(n) for n in range(1, 9)}
BAR["Check1"] = named("check box", "Check box and select a Vornic Button to edit.")
CHOOSER = {
    "Command1": named("push button", "Clear Vornic Button"),
    "Command2": named("push button", "Edit Vornic Button"),
}
PICKER = {
    "File1": named("list", "Files in the folder"),
    "Dir1": named("list", "Folders"),
    # Qt names a combo box by its current text; what the list is is its description.
    "Drive1": described("combo box", "Drive"),
    "Text1": named("text", "Path of the picked program"),
    "Command1": named(*OK),
}
NAME_DIALOG = {
    "Text1": named("text", "Name for the button"),
    "Command1": named(*OK),
}
MESSAGE = {
    "OK": named(*OK),
    "TryAgain": named("push button", "Try Again"),
    "GiveUp": named("push button", "Give Up"),
}
PROBE = {f"Command{n}": named("push button", f"Command{n}") for n in range(1, 9)}


def holding(control):
    return lambda controls, window: find_in(window, controls[control]) is not None


def titled(title):
    return lambda controls, window: window.name == title


# Each form: the controls a window of it has, and what tells it from the others. The eight
# choosers look alike to a screen reader, and so do the eight pickers and name dialogs: any
# shown one answers for each of them, and the script tells them apart by their X windows.
FORMS = {
    "Form1": (BAR, holding("Check1")),
    # The bar's own caption ends in a blank; its message boxes' captions do not.
    "Message": (MESSAGE, titled("Vornic Bar")),
    "Probe": (PROBE, titled("Toolkit probe")),
}
for form in ("Form12", "Form13", "Form15", "Form22", "Form23", "Form24", "Form25", "Form26"):
    FORMS[form] = (CHOOSER, holding("Command1"))
for number in range(2, 10):
    FORMS[f"Form{number}"] = (PICKER, holding("File1"))
for form in ("Form10", "Form14", "Form16", "Form17", "Form18", "Form19", "Form20", "Form21"):
    FORMS[form] = (NAME_DIALOG, holding("Text1"))

TOP_LEVEL_ROLES = {"frame", "dialog", "alert", "window", "file chooser"}
# Lists hold a child for every row, which no control is found among.
LEAF_ROLES = {"list", "table", "tree", "tree table", "combo box"}


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        if child.getRoleName() not in LEAF_ROLES:
            yield from descendants(child)


def find_in(window, matches):
    shown = (control for control in descendants(window) if matches(control) and showing(control))
    return next(shown, None)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window_of(pid, form):
    controls, tells = FORMS[form]
    app = application(pid)
    if app is None:
        return None
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if (window is not None and window.getRoleName() in TOP_LEVEL_ROLES and showing(window) and
                tells(controls, window)):
            return window
    return None


def control_of(pid, form, control):
    window = window_of(pid, form)
    if window is None or control == "-":
        return window
    return find_in(window, FORMS[form][0][control])


def place(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return f"{extents.x} {extents.y} {extents.width} {extents.height}"


def rows_of(accessible):
    children = (accessible.getChildAtIndex(index) for index in range(accessible.childCount))
    return [row for row in children
            if row is not None and row.getRoleName() in {"list item", "table cell", "tree item"}]


def answer(words):
    command, pid, form, control = words[0], int(words[1]), words[2], words[3]
    found = control_of(pid, form, control)
    if found is None:
        return "none"
    if command == "rect":
        return "ok " + place(found)
    if command == "caption":
        return "ok " + found.name
    if command == "checked":
        return "ok " + ("yes" if found.getState().contains(pyatspi.STATE_CHECKED) else "no")
    if command == "rows":
        return "ok " + "\t".join(row.name for row in rows_of(found))
    if command == "row":
        rows = rows_of(found)
        number = int(words[4])
        return "ok " + place(rows[number]) if number < len(rows) else "none"
    raise ValueError(f"no request {command}")


def main():
    for line in sys.stdin:
        words = line.split()
        try:
            reply = answer(words)
        except (LookupError, ValueError) as error:
            reply = f"error {error}"
        except Exception:  # a window that went while it was read is simply not there
            reply = "none"
        print(reply.replace("\n", " "), flush=True)


if __name__ == "__main__":
    main()
