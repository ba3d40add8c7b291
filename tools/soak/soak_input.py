#!/usr/bin/env python3
"""Writes a seeded random tessera-sim input script that goes through every state of the game.

    tools/soak/soak_input.py --seed S --passes N > soak.txt
    tools/soak/soak_input.py --game-starts N > starts.txt   (into play, then N new games)

The soak begins with the route to stage 1's door (docs/scripts/route_stage1.txt, valid for seed 1
from the first game), then mixes random play (walking, jumping, crouching, attacks, throws, the
three magics), deaths (walking into the guards), the pause menu with its status and volume
screens, and returns to the title for new games. The menus' cursors are followed so that "End"
is never chosen, and the script ends once it holds N passes.
"""
import argparse
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ROUTE = ROOT / "docs" / "scripts" / "route_stage1.txt"

PLAY_KEYS = ["right", "left", "right+up", "left+up", "up", "down", "z", "x", "right+z", "left+x",
             "space+z", "space+x", "space+c", "right+space+z", "-", "a", "s+d", "q+w"]
PAUSE_ROWS = 4  # Status, Config, Title, End
PAUSE_TITLE_ROW = 2


class Script:
    def __init__(self):
        self.lines = []
        self.passes = 0
        self.pause_row = 0

    def hold(self, count, keys):
        self.lines.append(f"{count} {keys}")
        self.passes += count

    def press(self, keys, after=1):
        self.hold(1, keys)
        self.hold(after, "-")

    def route(self):
        for line in ROUTE.read_text().splitlines():
            if line.strip() and not line.startswith("#"):
                count, keys = line.split()
                self.hold(int(count), keys)

    def pause_to(self, row):
        # The pause cursor keeps its row from one opening to the next.
        while self.pause_row != row:
            self.press("down")
            self.pause_row = (self.pause_row + 1) % PAUSE_ROWS

    def into_play_again(self):
        # Start on the title; the magic screen remembers its three magics and its cursor on OK.
        self.press("z", 5)
        self.press("z", 3)


def random_play(s, rng):
    for _ in range(rng.randint(3, 12)):
        s.hold(rng.randint(1, 60), rng.choice(PLAY_KEYS))


def pause_screens(s, rng):
    s.hold(5, "-")
    s.press("esc")
    for _ in range(rng.randint(1, 3)):
        if rng.random() < 0.5:
            s.pause_to(0)
            s.press("z", rng.randint(1, 20))
            s.press("esc")
        else:
            s.pause_to(1)
            s.press("z", 2)
            for _ in range(rng.randint(0, 8)):
                s.press(rng.choice(["left", "right", "up", "down"]))
            s.press("esc")
    s.press("esc", 3)


def back_to_title(s):
    s.hold(5, "-")
    s.press("esc")
    s.pause_to(PAUSE_TITLE_ROW)
    s.press("z")
    s.press("z", 5)


def death(s, rng):
    s.hold(1500, "right")
    s.hold(rng.randint(10, 40), "left")


def soak(seed, passes):
    rng = random.Random(seed)
    s = Script()
    s.route()  # into stage 2 through the door
    random_play(s, rng)
    pause_screens(s, rng)
    while s.passes < passes:
        back_to_title(s)
        s.hold(rng.randint(1, 30), "-")
        s.into_play_again()
        for _ in range(rng.randint(1, 4)):
            step = rng.random()
            if step < 0.5:
                random_play(s, rng)
            elif step < 0.8:
                pause_screens(s, rng)
            else:
                death(s, rng)
    return s


def game_starts(count):
    s = Script()
    s.hold(3, "-")
    for keys in ["z", "z", "z", "z", "up", "z"]:
        s.press(keys)
    s.hold(30, "-")
    for _ in range(count):
        back_to_title(s)
        s.into_play_again()
        s.hold(30, "-")
    return s


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--passes", type=int, default=200000)
    ap.add_argument("--game-starts", type=int)
    args = ap.parse_args()
    s = game_starts(args.game_starts) if args.game_starts is not None else soak(args.seed, args.passes)
    kind = f"{args.game_starts} game starts" if args.game_starts is not None else f"seed {args.seed}"
    sys.stdout.write(f"# tessera-sim input from tools/soak/soak_input.py ({kind}), {s.passes} passes\n")
    sys.stdout.write("\n".join(s.lines) + "\n")


if __name__ == "__main__":
    main()
