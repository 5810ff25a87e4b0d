"""What the scripts that play the real window share: ending the game they
started, and the exit status that tells CTest how the run went."""

import subprocess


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
