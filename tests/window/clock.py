#!/usr/bin/env python3
"""The game's own clock, for the window tests.

The window runs on the wall clock, but a busy machine draws fewer frames and the game falls
behind, so the tests wait for game time, read from the trace the game writes as it goes (a
heartbeat line at the start of every frame, see common.sh).

  clock.py serve DIR            reads the game's trace from standard input into DIR/trace.jsonl;
                                stops the game (SIGSTOP, pid in DIR/game.pid) on request, see "stop"
  clock.py DIR scene N [S]      waits until scene N is showing and has run S seconds
  clock.py DIR advance S        waits until S more seconds of game time have passed
  clock.py DIR press NAME       waits until a press has landed on the object NAME
  clock.py DIR since press NAME S      until S seconds after that press
  clock.py DIR since release NAME S    until S seconds after the finger that pressed NAME lifted
  clock.py DIR run press NAME < SCHEDULE
                                lines "S xdotool-arguments": each run S seconds after that press
  clock.py DIR stop WAIT...     stops the game with exactly the frame of that moment on the screen
  clock.py DIR stop --continue WAIT...   the same, for a game stopped now: lets it go on first

Stopping on an exact frame: the heartbeat of frame f+1 is written after frame f was drawn and
shown, and before frame f+1 is, which takes the game milliseconds of drawing; the server reads
the trace as it is written and stops the game on that line, well within that time.
Prints the game time on success. A wait gives up only when the game stops making progress: it
has ended, or no new trace line has come for PATIENCE seconds (a frame on a loaded machine can
be slow, but the heartbeat writes one every frame). How fast the machine is does not matter.
  clock.py DIR event EV         waits until the trace has an event EV (such as "capture")
"""
import json
import os
import signal
import subprocess
import sys
import time

# Seconds without a new trace line before a wait gives up on a game that is still running.
PATIENCE = 120


def frames(seconds):
    return round(seconds * 60)


def serve(folder):
    request = os.path.join(folder, "stop-request")
    pid = None
    with open(os.path.join(folder, "trace.jsonl"), "w") as out:
        for line in sys.stdin:
            out.write(line)
            out.flush()
            if '"ev":"gamestate"' not in line or not os.path.exists(request):
                continue
            with open(request) as f:
                target = frames(float(f.read()))
            frame = json.loads(line)["f"]
            if frame < target + 1:
                continue
            if pid is None:
                with open(os.path.join(folder, "game.pid")) as f:
                    pid = int(f.read())
            os.kill(pid, signal.SIGSTOP)
            os.remove(request)
            with open(os.path.join(folder, "stopped.tmp"), "w") as f:
                f.write(f"frame {frame - 1}, late by {frame - 1 - target} frames\n")
            os.rename(os.path.join(folder, "stopped.tmp"), os.path.join(folder, "stopped"))


class Trace:
    def __init__(self, path):
        self.path = path
        self.seen = 0
        self.now = None          # the game time of the last line
        self.scene = None        # (index, start time) of the scene showing
        self.pressed_at = {}     # name: game time of its first press
        self.released_at = {}    # name: game time the finger that pressed it lifted
        self.holding = None
        self.events = set()      # every kind of event seen
        self.folder = os.path.dirname(path)
        self.read()
        self.start = self.now if self.now is not None else 0.0

    def read(self):
        with open(self.path, "rb") as f:
            f.seek(self.seen)
            data = f.read()
        end = data.rfind(b"\n") + 1  # whole lines only
        self.seen += end
        for line in data[:end].splitlines():
            try:
                e = json.loads(line)
            except ValueError:
                continue
            self.now = e.get("t", self.now)
            ev, op = e.get("ev"), e.get("op")
            self.events.add(ev)
            if ev == "scene":
                self.scene = (e["index"], e["t"])
            elif ev == "input" and op == "press":
                self.holding = e.get("object")
                self.pressed_at.setdefault(self.holding, e["t"])
            elif ev == "input" and op == "release":
                if self.holding is not None:
                    self.released_at.setdefault(self.holding, e["t"])
                self.holding = None

    def target(self, what, args):
        """The game time the wait ends at, or None while that is not known yet."""
        if what == "scene":
            seconds = float(args[1]) if len(args) > 1 else 0.0
            if self.scene is not None and self.scene[0] == int(args[0]):
                return self.scene[1] + seconds
            return None
        if what == "event":
            return self.now if args[0] in self.events else None
        if what == "advance":
            return self.start + float(args[0])
        if what == "press":
            return self.pressed_at.get(args[0])
        if what == "since":
            times = {"press": self.pressed_at, "release": self.released_at}[args[0]]
            return times[args[1]] + float(args[2]) if args[1] in times else None
        sys.exit(f"clock.py: unknown wait {what!r}")

    def game_running(self):
        try:
            with open(os.path.join(self.folder, "game.pid")) as f:
                os.kill(int(f.read()), 0)
            return True
        except (OSError, ValueError):
            return False

    def wait_for(self, test, about):
        seen, progress = self.seen, time.monotonic()
        while not test():
            if self.seen != seen:
                seen, progress = self.seen, time.monotonic()
            stalled = time.monotonic() - progress > PATIENCE
            ended = not self.game_running() and time.monotonic() - progress > 2  # its last lines read
            if stalled or ended:
                why = f"no new frame for {PATIENCE} s" if stalled else "the game has ended"
                sys.exit(f"clock.py: gave up waiting for {about} ({why}): game time {self.now}, scene {self.scene}, "
                         f"presses {self.pressed_at}")
            time.sleep(0.003)
            self.read()

    def wait(self, what, args):
        def reached():
            t = self.target(what, args)
            return t is not None and self.now is not None and frames(self.now) >= frames(t)
        self.wait_for(reached, f"{what} {' '.join(args)}")


def main():
    if sys.argv[1] == "serve":
        serve(sys.argv[2])
        return
    folder, what, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    trace = Trace(os.path.join(folder, "trace.jsonl"))
    if what == "run":
        # One process for a whole gesture: no start-up time between its steps.
        late = 0.0
        for line in sys.stdin:
            if not line.strip():
                continue
            seconds, *command = line.split()
            moment = ["since", args[0], args[1], seconds]
            trace.wait(moment[0], moment[1:])
            late = max(late, trace.now - trace.target(moment[0], moment[1:]))
            subprocess.run(["xdotool", *command], check=True)
        if late > 0.1:
            print(f"clock.py: a step of the gesture ran {late:.2f} s late", file=sys.stderr)
    elif what == "stop":
        go_on = args[0] == "--continue"
        if go_on:
            args = args[1:]
        what, args = args[0], args[1:]
        trace.wait_for(lambda: trace.target(what, args) is not None, f"{what} {' '.join(args)}")
        target = trace.target(what, args)
        if trace.now is not None and frames(trace.now) > frames(target):
            sys.exit(f"clock.py: asked to stop at {target:.4f} s but the game is already at {trace.now:.4f} s")
        stopped = os.path.join(folder, "stopped")
        if os.path.exists(stopped):
            os.remove(stopped)
        with open(os.path.join(folder, "stop-request.tmp"), "w") as f:
            f.write(repr(target))
        os.rename(os.path.join(folder, "stop-request.tmp"), os.path.join(folder, "stop-request"))
        if go_on:
            with open(os.path.join(folder, "game.pid")) as f:
                os.kill(int(f.read()), signal.SIGCONT)
        trace.wait_for(lambda: os.path.exists(stopped), f"the stop at {target:.4f} s")
        with open(stopped) as f:
            print(f.read().strip())
    else:
        trace.wait(what, args)
        print(trace.now)


main()
