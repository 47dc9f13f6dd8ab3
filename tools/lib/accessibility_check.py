#!/usr/bin/python3
"""What a screen reader meets in the running game, through AT-SPI: run by
tools/check-accessibility.sh inside its own session bus, with the game
started there. Prints the accessible tree it checks, then every fault, and
exits 1 when there is any."""
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

faults = []


def fault(text):
    faults.append(text)
    print("FAULT: " + text)


def game_app():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or "").lower() == "zembrilote":
                return app
        time.sleep(0.1)
    return None


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def find_all(acc, test, depth=0, out=None):
    out = [] if out is None else out
    try:
        if test(acc):
            out.append(acc)
        if depth < 14:
            for i in range(acc.childCount):
                child = acc.getChildAtIndex(i)
                if child is not None:
                    find_all(child, test, depth + 1, out)
    except Exception:
        pass
    return out


def show(acc, depth=0, limit=4):
    if depth > limit:
        return
    print("  " * depth + "[%s] %r %s" % (acc.getRoleName(), acc.name, acc.description or ""))
    for i in range(min(acc.childCount, 8)):
        child = acc.getChildAtIndex(i)
        if child is not None:
            show(child, depth + 1, limit)
    if acc.childCount > 8:
        print("  " * (depth + 1) + "... %d children" % acc.childCount)


def key(window, *keys):
    subprocess.run(["xdotool", "key", "--window", window] + list(keys), check=False)
    time.sleep(0.4)


def count_events(seconds, action):
    """Description changes of the room picture while action runs."""
    seen = []

    def listener(event):
        try:
            if event.source.getRoleName() == "canvas" and event.type.endswith("accessible-description"):
                seen.append(event.source.description)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")

    def run():
        time.sleep(0.5)
        action()
        time.sleep(seconds)
        GLib.idle_add(pyatspi.Registry.stop)

    threading.Thread(target=run, daemon=True).start()
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-description")
    return seen


def main():
    window = sys.argv[1]
    app = game_app()
    if app is None:
        fault("the game does not show on the accessibility bus")
        return
    show(app, 0, 3)

    canvases = find_all(app, lambda a: a.getRoleName() == "canvas" and a.name)
    if not canvases:
        fault("the room picture is no canvas with a name")
    else:
        view = canvases[0]
        print("room picture: %r / %r" % (view.name, view.description))
        if "Score" not in (view.description or ""):
            fault("the room picture does not say the score: %r" % view.description)

    items = {a.name: a.getRoleName() for a in find_all(app, lambda a: a.getRoleName() in ("check box", "radio button", "menu item"))}
    for name, role in (("Sound", "check box"), ("Small Screen", "check box"), ("Normal", "radio button"), ("Fast", "radio button"),
                       ("New Game", "menu item")):
        if items.get(name) != role:
            fault("menu item %s is %s, not %s" % (name, items.get(name), role))
    normal = find_all(app, lambda a: a.name == "Normal" and a.getRoleName() == "radio button")
    if normal and "checked" not in states(normal[0]):
        fault("Speed > Normal is not checked at start")

    # Each change of what the picture says is heard once: start the room and pause it.
    seen = count_events(2.0, lambda: (key(window, "Right"), time.sleep(0.6), key(window, "x")))
    print("description changes: %r" % seen)
    if not seen:
        fault("starting and pausing the room sent no description change")
    for i in range(1, len(seen)):
        if seen[i] == seen[i - 1]:
            fault("the same description was sent twice in a row: %r" % seen[i])

    # The editor: palettes as lists of named items, the room with its cursor cell.
    key(window, "ctrl+e")
    time.sleep(1.0)
    lists = find_all(app, lambda a: a.getRoleName() == "list" and a.name in ("Objects and monsters", "Walls", "Big rock and big iron block"))
    if len(lists) != 3:
        fault("the editor's palettes are not three named lists (%d found)" % len(lists))
    for palette in lists:
        names = [palette.getChildAtIndex(i).name for i in range(palette.childCount)]
        print("palette %r: %d items, e.g. %r" % (palette.name, len(names), names[:3]))
        if not names or any(not n for n in names):
            fault("palette %r has unnamed items" % palette.name)
    rooms = find_all(app, lambda a: a.name == "The room" and a.childCount == 1)
    if not rooms:
        fault("the editor's room has no cursor cell")
    else:
        print("room cursor: %r" % rooms[0].getChildAtIndex(0).name)
    key(window, "Escape")


if __name__ == "__main__":
    main()
    print("%d faults" % len(faults))
    sys.exit(1 if faults else 0)
