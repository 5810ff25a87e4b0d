"""Reads the game's table through the desktop accessibility bus, as the Orca
screen reader does, and plays a winnable position to its end with keys
alone: the arrow keys, Return, Escape and R, then the name in the win dialog.

Usage: play_by_keyboard.py PROGRAM   (run by run_atspi_test.sh)
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import game_run


TOP_ROW = 6
PLACES = 16
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def pump(seconds):
    """Lets the accessibility events in while time passes."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(condition, what, seconds=60):
    """Waits until the condition holds; the bound is a safety net only."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        try:
            if condition():
                return True
        except Exception:  # an object may vanish while it is looked at
            pass
    check(False, "timed out waiting for " + what)
    return False


def find(node, test, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if test(node):
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), test, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


class Table:
    def __init__(self, app):
        self.app = app
        self.list = find(app, lambda n: n.getRoleName() == "list" and n.name == "Card table")

    def place(self, i):
        node = self.list.getChildAtIndex(i)
        node.clear_cache()
        return node

    def name(self, i):
        return self.place(i).name

    def names(self):
        return [self.name(i) for i in range(PLACES)]

    def focused(self):
        for i in range(PLACES):
            if self.place(i).getState().contains(pyatspi.STATE_FOCUSED):
                return i
        return -1

    def status(self):
        node = find(self.app, lambda n: n.getRoleName() == "status bar")
        node.clear_cache()
        return node

    def announcement(self):
        """The newest notification in the window's status bar."""
        status = self.status()
        if status.childCount == 0:
            return ""
        note = status.getChildAtIndex(0)
        note.clear_cache()
        return note.name

    def score(self):
        return self.status().name.split(". ")[0]


def key(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "30", name], check=True)
        pump(0.12)


def focus_window(pid, title):
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", title],
                         capture_output=True, text=True, timeout=10).stdout.split()
    if out:
        subprocess.run(["xdotool", "windowfocus", "--sync", out[0]], check=False)
    pump(0.3)


def go_to(table, place):
    """Moves the focus to a place with the arrow keys, watching the focused state."""
    def step(name):
        here = table.focused()
        key(name)
        wait_for(lambda: table.focused() != here, "the focus to leave place %d" % here)

    if (table.focused() < TOP_ROW) != (place < TOP_ROW):
        step("Up" if place < TOP_ROW else "Down")
    for _ in range(PLACES):
        here = table.focused()
        if here == place:
            return
        step("Right" if here < place else "Left")
    check(table.focused() == place, "focus reached place %d" % place)


def announced(table, text):
    return wait_for(lambda: table.announcement() == text, "the announcement " + repr(text))


def main():
    program = sys.argv[1]
    heard = []
    pyatspi.Registry.registerEventListener(
        lambda e: heard.append((e.type, e.source.name if e.source else "")),
        "object:state-changed:showing", "object:state-changed:focused",
        "object:property-change:accessible-name")
    game = subprocess.Popen([program, game_run.POSITION])
    try:
        if not wait_for(lambda: application(game.pid) is not None, "the game on the accessibility bus"):
            return 1
        app = application(game.pid)
        table = None
        def table_found():
            nonlocal table
            table = Table(app)
            return table.list is not None
        if not wait_for(table_found, "the card table in the tree"):
            return 1
        focus_window(game.pid, "Velanor at")

        # Reading the table.
        names = table.names()
        expected = ["Tablet: 1 card", "Turned card: Queen of Diamonds", "Ace pile 1: Hearts complete",
                    "Ace pile 2: Spades, 23 cards, up to the second Queen",
                    "Ace pile 3: Diamonds, 21 cards, up to the second Jack", "Ace pile 4: Clubs complete",
                    "Column 1: empty", "Column 2: empty", "Column 3: King of Diamonds",
                    "Column 4: 1 face down, Queen of Diamonds", "Column 5: King of Diamonds"] + ["Column %d: empty" % c for c in range(6, 11)]
        check(names == expected, "the places' names: %r" % names)
        check(table.list.childCount == PLACES, "the list has one child for each place")
        check(table.score() == "Score 191 of 200", "the score sentence: %r" % table.score())
        wait_for(lambda: table.focused() == 0, "the tablet focused at start")

        # The tablet's card to its ace pile, picked up and dropped there.
        go_to(table, 1)
        check(table.focused() == 1, "Right moves the focus to the turned card")
        check(wait_for(lambda: any(t.startswith("object:state-changed:focused") and n.startswith("Turned card")
                                   for t, n in heard), "the focus change's event"),
              "the focus change was an event: %r" % heard[-5:])
        key("Return")
        announced(table, "Picked up Queen of Diamonds")
        check(table.place(1).getState().contains(pyatspi.STATE_SELECTED), "the held card's place is selected")
        go_to(table, 4)
        key("Return")
        announced(table, "Queen of Diamonds to Ace pile 3")
        check(wait_for(lambda: any(t.startswith("object:state-changed:showing") and n == "Queen of Diamonds to Ace pile 3"
                                   for t, n in heard), "the announcement's event"), "the announcement was an event")
        check(table.name(4) == "Ace pile 3: Diamonds, 22 cards, up to the first Queen",
              "the pile after the drop: " + table.name(4))

        # Turn the tablet, and send its King to the aces by dropping it on its own place.
        go_to(table, 0)
        before_turn = len(heard)
        names_before = [table.name(i) for i in range(PLACES)]
        key("Return")
        wait_for(lambda: table.name(1) == "Turned card: King of Spades", "the turned King")
        # A change of the table renames every place whose name it changed.
        changed = {names_before[i].split(":")[0] for i in range(PLACES) if table.name(i) != names_before[i]}
        check(changed >= {"Tablet", "Turned card"}, "the turn changed the tablet's names: %r" % changed)
        wait_for(lambda: {n.split(":")[0] for t, n in heard[before_turn:]
                          if t.endswith("accessible-name")} >= changed, "a name change of every changed place")
        go_to(table, 1)
        key("Return", "Return")
        announced(table, "King of Spades to Ace pile 2")

        # A refused drop, put back with Escape.
        go_to(table, 8)
        key("Return")
        announced(table, "Picked up King of Diamonds")
        go_to(table, 10)
        key("Return")
        announced(table, "King of Diamonds cannot go on Column 5")
        key("Escape")
        announced(table, "King of Diamonds put back on Column 3")

        # Peek at the face-down card, then play the Queen over it and the King it hides.
        go_to(table, 9)
        key("r")
        announced(table, "Face down in Column 4: King of Spades")
        key("Return")
        go_to(table, 4)
        key("Return")
        announced(table, "Queen of Diamonds to Ace pile 3")
        check(table.name(9) == "Column 4: King of Spades", "the card turned up: " + table.name(9))
        go_to(table, 9)
        key("Return", "Return")
        announced(table, "King of Spades to Ace pile 2")
        check(table.name(3) == "Ace pile 2: Spades complete", "the completed pile: " + table.name(3))

        # The two Kings of Diamonds end the game. A move renames only the places it changed.
        go_to(table, 8)
        del heard[:]
        key("Return", "Return")
        announced(table, "King of Diamonds to Ace pile 3")
        # The names are sent before the announcement's event, and arrive in order.
        wait_for(lambda: any(t.startswith("object:state-changed:showing") and n == "King of Diamonds to Ace pile 3"
                             for t, n in heard), "the announcement's event")
        renamed = {n for t, n in heard if t.startswith("object:property-change:accessible-name")
                   and n.startswith(("Tablet", "Turned card", "Ace pile", "Column"))}
        check(renamed == {"Column 3: empty", "Ace pile 3: Diamonds, 24 cards, up to the first King"},
              "the places renamed by a move: %r" % renamed)
        go_to(table, 10)
        key("Return", "Return")
        check(wait_for(lambda: table.score() == "Score 200 of 200", "the full score"), "the game scored 200")

        # The win dialog takes the name; Enter stores it and shows the best scores.
        dialog = None
        def dialog_up():
            nonlocal dialog
            dialog = find(app, lambda n: n.getRoleName() == "label" and n.name == "You Won!")
            return dialog is not None
        wait_for(dialog_up, "the win dialog")
        name_box = find(app, lambda n: n.getRoleName() == "text" and n.getState().contains(pyatspi.STATE_FOCUSED))
        check(name_box is not None, "the name box has the keyboard")
        key("Escape")  # never stores the entry nor closes the dialog
        check(find(app, lambda n: n.name == "You Won!") is not None, "Escape leaves the win dialog open")
        subprocess.run(["xdotool", "type", "--delay", "20", "Keys"], check=True)
        key("Return")
        wait_for(lambda: find(app, lambda n: n.getRoleName() == "label" and n.name == "Keys") is not None,
                 "the best scores with the new name")
        key("Return")
        wait_for(lambda: table.score() == "Score 0 of 200" and table.name(0) == "Tablet: 45 cards",
                 "the next deal")
    finally:
        game_run.stop(game, 5)
    return game_run.outcome(failures, "played to the end from the keyboard")


if __name__ == "__main__":
    sys.exit(main())
