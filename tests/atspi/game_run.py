"""What the scripts that play the real window share: the position they play,
ending the game they started, and the exit status that tells CTest how the
run went."""

import subprocess

# Every card but six is on the aces; the six lie on the tablet and the columns.
HEARTS = "AH 2H 2H 3H 3H 4H 4H 5H 5H 6H 6H 7H 7H 8H 8H 9H 9H 10H 10H JH JH QH QH KH KH"
CLUBS = HEARTS.replace("H", "C")
SPADES = " ".join(HEARTS.replace("H", "S").split()[:-2])
DIAMONDS = " ".join(HEARTS.replace("H", "D").split()[:-4])
POSITION = "\n".join([
    "tablet: [QD] KS",
    "ace 0: " + HEARTS,
    "ace 1: " + SPADES,
    "ace 2: " + DIAMONDS,
    "ace 3: " + CLUBS,
    "col 3: #KS QD",
    "col 2: KD",
    "col 4: KD",
    "score: 191",
])


def stop(game, patience_s):
    """Ends the game, killed if it has not gone within patience_s."""
    game.terminate()
    try:
        game.wait(patience_s)
    except subprocess.TimeoutExpired:
        game.kill()


def outcome(failures, success):
    """Prints how the run went and gives its exit status."""
    if failures:
        print("%d failures" % len(failures))
        return 1
    print(success)
    return 0
