"""Plays a winnable position to its end with keys alone while the Orca
screen reader listens, and checks that Orca says the result of every key:
the place the focus lands on, a pick-up, a drop, a refused drop (the
game's message, and the focus back after it) and a put back, a peek, a turn of the tablet, Undo and Redo, the win, the win
dialog, the next deal, Restart and New Game, a word at the edge, and the
help window and a menu.

What Orca says is read from its debug file, the lines "SPEECH OUTPUT:
'...'": each expectation must be said after its key was sent. Nothing
waits on the clock: each step polls the file for its line, with a long
bound only so that a broken run ends.

Usage: hear_a_won_deal.py PROGRAM   (run by orca_session.sh, which starts
Orca and sets ORCA_DEBUG_FILE)
"""
import os
import re
import subprocess
import sys
import time

import game_run


BOUND = 60  # seconds: only so that a run that hears nothing ends
# "SPEECH OUTPUT: 'Picked up King of Spades.'{'established': False}"
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(\{'established'.*)?$")
failures = []


class Orca:
    """What Orca has said so far, read from its debug file as it grows."""

    def __init__(self, path):
        self.path = path
        self.said = []  # from the file's whole lines
        self.tail = []  # from its last line, which Orca may not have ended yet
        self.heard = 0  # how many of them the steps have already looked at
        self.offset = 0

    @staticmethod
    def spoken(lines):
        return [m.group(1).strip().rstrip(".") for m in map(SPOKEN.search, lines) if m]

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                chunk = f.read()
        except FileNotFoundError:
            return
        end = chunk.rfind(b"\n") + 1
        self.offset += end
        self.said += self.spoken(chunk[:end].decode("utf-8", "replace").splitlines())
        self.tail = self.spoken([chunk[end:].decode("utf-8", "replace")])

    def wait_for(self, expected, what):
        """Waits until Orca says expected (a string, or a compiled pattern)
        after the lines already looked at; those before it are passed."""
        end = time.monotonic() + BOUND
        while True:
            self.read()
            said = self.said + self.tail
            for i in range(self.heard, len(said)):
                text = said[i]
                if text == expected if isinstance(expected, str) else expected.fullmatch(text):
                    self.heard = i + 1
                    return text
            if time.monotonic() > end:
                failures.append("%s: Orca never said %r; it said %r" % (what, expected, self.said[self.heard:]))
                print("FAIL:", failures[-1], flush=True)
                self.heard = len(self.said)
                return None
            time.sleep(0.05)


    def wait_for_all(self, expected, what):
        """Waits until Orca has said every one of expected, in any order."""
        start = self.heard
        ends = []
        for e in expected:
            self.heard = start
            if self.wait_for(e, what) is not None:
                ends.append(self.heard)
        self.heard = max(ends + [start])


def press(orca, keys, *expected):
    """Sends the keys one by one, each once Orca has said what the one
    before did: sent faster, Orca drops the focus moves it is behind on."""
    names = keys.split()
    for i, name in enumerate(names):
        subprocess.run(["xdotool", "key", name], check=True)
        # Each key but the last has one line to wait for; the last the rest.
        for e in (expected[i:i + 1] if i < len(names) - 1 else expected[i:]):
            orca.wait_for(e, "after %s (%s)" % (name, keys))


def main():
    program = sys.argv[1]
    orca = Orca(os.environ["ORCA_DEBUG_FILE"])
    orca.wait_for("Screen reader on", "Orca starting")
    game = subprocess.Popen([program, game_run.POSITION])
    try:
        # The window opens with the table's first place focused.
        orca.wait_for("Tablet: 1 card", "the window opening")

        # The help takes the keyboard and says its headings; Escape gives it back.
        press(orca, "F1")
        orca.wait_for_all(["Heading level 1", re.compile(r"Velanor Help.*")], "the help opening")
        press(orca, "Escape", "Tablet: 1 card")

        press(orca, "Right", "Turned card: Queen of Diamonds")
        press(orca, "Right Right", "Ace pile 1: Hearts complete", "Ace pile 2: Spades, 23 cards, up to the second Queen")
        press(orca, "t", "Tablet: 1 card")
        press(orca, "Left", "Left edge")
        press(orca, "t", "Turned card: Queen of Diamonds")
        press(orca, "Return", "Picked up Queen of Diamonds")
        press(orca, "a a a", "Ace pile 1: Hearts complete", "Ace pile 2: Spades, 23 cards, up to the second Queen",
              "Ace pile 3: Diamonds, 21 cards, up to the second Jack")
        press(orca, "Return", "Queen of Diamonds to Ace pile 3")

        # The tablet turned by Space, the turn undone and made again.
        press(orca, "space", re.compile(r"Turned card: King of Spades\. Tablet: .*"))
        press(orca, "ctrl+z", re.compile(r"Undo: Tablet: .*Turned card: empty"))
        press(orca, "ctrl+y", re.compile(r"Redo: Tablet: .*Turned card: King of Spades"))
        press(orca, "t t", re.compile(r"Tablet: .*"), "Turned card: King of Spades")
        press(orca, "Return Return", "Picked up King of Spades", "King of Spades to Ace pile 2")

        # A refused drop, then the card put back.
        press(orca, "3", "Column 3: King of Diamonds")
        press(orca, "Return", "Picked up King of Diamonds")
        press(orca, "5", "Column 5: King of Diamonds")
        press(orca, "Return", "King of Diamonds cannot go on Column 5")
        # Refused by an ace pile: the game's message box, then the focus back
        # on the place, and the message's text as the drop's result.
        press(orca, "a", "Ace pile 1: Hearts complete")
        press(orca, "Return")
        orca.wait_for_all(["alert Velanor", "The Hearts pile is complete"], "the message")
        press(orca, "Return", "Ace pile 1: Hearts complete", "The Hearts pile is complete")
        press(orca, "Escape", "King of Diamonds put back on Column 3")

        # A peek at the face-down card, then the Queen over it to the aces.
        press(orca, "4", "Column 4: 1 face down, Queen of Diamonds")
        press(orca, "r", "Face down in Column 4: King of Spades")
        press(orca, "Return Return", "Picked up Queen of Diamonds", "Queen of Diamonds to Ace pile 3")
        press(orca, "Return Return", "Picked up King of Spades", "King of Spades to Ace pile 2")

        # The last two Kings win the game; the win dialog asks for a name.
        press(orca, "3 Return Return", "Column 3: King of Diamonds", "Picked up King of Diamonds",
              "King of Diamonds to Ace pile 3")
        press(orca, "5 Return", "Column 5: King of Diamonds", "Picked up King of Diamonds")
        press(orca, "Return")
        # The drop, the win and the dialog that opens come close together.
        orca.wait_for_all([re.compile(r"King of Diamonds to .*"), "Won! Score 200 of 200",
                           re.compile(r"You Won!.*"), re.compile(r"Your Name.*")], "the win")
        subprocess.run(["xdotool", "type", "--delay", "20", "Keys"], check=True)
        press(orca, "Return", re.compile(r"Scores\. Place 1: 200, Keys, .*Place 5: 0, no name, no date\. "
                                             r"Games Played: 1\. Average Score: 200\. Games Won: 1 dialog"))
        # The best scores close; the next deal is dealt and the table has the keyboard.
        press(orca, "Return")
        orca.wait_for_all([re.compile(r"Column 5: .*"), re.compile(r"Deal \d+")], "the next deal")

        press(orca, "F3", re.compile(r"Deal \d+"))
        press(orca, "F2", re.compile(r"Deal \d+"))
        # A tickable menu item says whether it is ticked.
        press(orca, "alt+s", re.compile(r"Hint.*"))
        press(orca, "Down", "Winnable Deals Only check box not checked")
        press(orca, "Escape Escape", "Settings", re.compile(r"Column 5: .*"))
    finally:
        game_run.stop(game, 10)
    return game_run.outcome(failures, "Orca said the result of every key")


if __name__ == "__main__":
    sys.exit(main())
