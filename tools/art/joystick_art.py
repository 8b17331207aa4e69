#!/usr/bin/env python3
"""Draws the on-screen joystick's base and knob as PNGs (content/media/ui/).

Run from the repository root: tools/art/joystick_art.py. The shapes and the PNG writer are the
tutorial art's (tools/art/tutorial_art.py).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tutorial_art import circle, render, write_png  # noqa: E402


def base(size):
    """A soft ring round a faint disc: where the thumb can push the knob."""
    disc = circle(0.5, 0.5, 0.47)
    band = lambda x, y: max(circle(0.5, 0.5, 0.47)(x, y), -circle(0.5, 0.5, 0.41)(x, y))
    halo = lambda x, y: max(circle(0.5, 0.5, 0.495)(x, y), -circle(0.5, 0.5, 0.385)(x, y))
    return render(size, [(disc, (255, 255, 255, 60)), (halo, (255, 255, 255, 110)), (band, (255, 255, 255, 230))])


def knob(size):
    """A round knob with a darker rim and a light spot, so it reads as something to hold."""
    rim = circle(0.5, 0.5, 0.48)
    face = circle(0.5, 0.5, 0.42)
    shine = circle(0.42, 0.40, 0.16)
    return render(size, [(rim, (200, 205, 215, 255)), (face, (255, 255, 255, 255)), (shine, (240, 246, 255, 255))])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "content/media/ui"
    os.makedirs(root, exist_ok=True)
    write_png(os.path.join(root, "joystick_base.png"), 128, 128, base(128))
    write_png(os.path.join(root, "joystick_knob.png"), 128, 128, knob(128))


if __name__ == "__main__":
    main()
