#!/usr/bin/env python3
"""Print two won piles for a recorded deal: eight tricks of four cards, each of
the 32 cards exactly once, Nous holding a chosen number of tricks and card points.

    make_piles.py --trump C --nous-tricks 4 --nous-points 72 [--seed 1]

Cards are written rank then suit: ranks 7 8 9 10 V D R A, suits C (coeur),
K (carreau), P (pique), T (trefle). Tricks are separated by '|'.
"""
import argparse
import random

RANKS = ["7", "8", "9", "10", "V", "D", "R", "A"]
SUITS = ["C", "K", "P", "T"]
PLAIN = [0, 0, 0, 10, 2, 3, 4, 11]
TRUMP = [0, 0, 14, 10, 20, 3, 4, 11]


def points(card, trump):
    suit, rank = card
    return (TRUMP if suit == trump else PLAIN)[rank]


def name(card):
    return RANKS[card[1]] + SUITS[card[0]]


def pile_text(cards):
    tricks = [" ".join(name(c) for c in cards[i:i + 4]) for i in range(0, len(cards), 4)]
    return " | ".join(tricks)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--trump", required=True, choices=SUITS)
    ap.add_argument("--nous-tricks", type=int, required=True)
    ap.add_argument("--nous-points", type=int, required=True, help="card points, without the dix de der")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    trump = SUITS.index(a.trump)
    pack = [(s, r) for s in range(4) for r in range(8)]
    rng = random.Random(a.seed)
    n = 4 * a.nous_tricks
    rng.shuffle(pack)
    nous, eux = pack[:n], pack[n:]
    # Swap cards between the piles until Nous holds the points asked.
    for _ in range(100000):
        diff = a.nous_points - sum(points(c, trump) for c in nous)
        if diff == 0:
            print("nous = " + pile_text(nous))
            print("eux  = " + pile_text(eux))
            return
        if not nous or not eux:
            break
        i, j = rng.randrange(len(nous)), rng.randrange(len(eux))
        gain = points(eux[j], trump) - points(nous[i], trump)
        if abs(diff - gain) < abs(diff) or rng.random() < 0.05:
            nous[i], eux[j] = eux[j], nous[i]
    raise SystemExit("no pile found")


if __name__ == "__main__":
    main()
