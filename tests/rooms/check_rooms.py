#!/usr/bin/env python3
"""The order of the rooms, as the compiler keeps it.

Every room of the program is a library whose headers are reached as "<room>/<file>.h" through
the build tree's rooms/ folder. This checks, against the order written out below (not read from
the build files, so that a build file that lets a room see too much fails here):

  - with each room's own compile command, an include of every other room's header compiles
    exactly when that room lies below it and the header is public; a room's private headers are
    reached by the room alone (one real compile per pair of rooms, and the include path searched
    for every header);
  - the engine's rooms reach no Qt header, the window's rooms do;
  - every include of the program's sources names a room and a header that room has, never
    "..", never the file bare; every header of a room's folder is one of its listed headers;
    and a header is public only if a room above includes it, or a public header of its own
    room that a room above includes does.

Usage: check_rooms.py <source dir> <build dir>
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

# Each room, its folder, its library, and every room below it (the order is one line in the
# window, with the artwork beside it; the checker sits on the engine alone).
ROOMS = {
    "decks": ("engine/decks", "marbelin_decks", set()),
    "resources": ("resources", "marbelin_artwork", set()),
    "engine": ("engine", "marbelin_engine", {"decks"}),
    "check": ("check", "marbelin_checker", {"engine", "decks"}),
    "controls": ("shell/controls", "marbelin_controls", {"engine", "decks"}),
    "keys": ("shell/keys", "marbelin_keys", {"controls", "engine", "decks"}),
    "accessibility": ("shell/accessibility", "marbelin_accessibility",
                      {"keys", "controls", "engine", "decks"}),
    "window": ("shell/window", "marbelin_window",
               {"accessibility", "keys", "controls", "engine", "decks", "resources"}),
    "startup": ("shell/startup", "marbelin_startup",
                {"window", "accessibility", "keys", "controls", "engine", "decks", "resources"}),
    "drive": ("shell/drive", "marbelin_drive",
              {"startup", "window", "accessibility", "keys", "controls", "engine", "decks",
               "resources"}),
}
WITHOUT_QT = {"decks", "engine", "check"}

failures = []


def fail(text):
    failures.append(text)


def staged_headers(build, room):
    """The room's headers as the build tree offers them: {name: "public" | "private"}."""
    headers = {}
    for kind in ("public", "private"):
        folder = os.path.join(build, "rooms", room, kind, room)
        if not os.path.isdir(folder):
            fail(f"{room}: the build tree has no {kind} headers folder {folder}")
            continue
        for name in os.listdir(folder):
            headers[name] = kind
    return headers


def room_of(path):
    """The room a source file of the program belongs to, or None."""
    best = None
    for room, (folder, _, _) in ROOMS.items():
        if path.startswith(folder + "/") and (best is None or len(folder) > len(ROOMS[best][0])):
            best = room
    return best


def compile_command(entries, room):
    """One of the room's own sources' compile commands: (directory, arguments)."""
    folder, target, _ = ROOMS[room]
    for entry in entries:
        if f"/{target}.dir/" in entry.get("output", entry["command"]) \
                and entry["file"].endswith(".cpp"):
            return entry["directory"], shlex.split(entry["command"])
    fail(f"{room}: no compile command of {target} in compile_commands.json")
    return None


def probe_arguments(arguments, probe):
    """The compile command with its source, output and dependency file replaced by a probe run
    through the preprocessor alone."""
    kept = []
    skip = False
    for i, argument in enumerate(arguments):
        if skip:
            skip = False
            continue
        if argument in ("-o", "-c", "-MT", "-MF", "-MQ"):
            skip = True
            continue
        if argument in ("-MD", "-MMD"):
            continue
        kept.append(argument)
    return kept + ["-E", "-o", os.devnull, probe]


def include_dirs(arguments):
    dirs = []
    for i, argument in enumerate(arguments):
        for flag in ("-I", "-isystem", "-iquote"):
            if argument == flag and i + 1 < len(arguments):
                dirs.append(arguments[i + 1])
            elif argument.startswith(flag) and len(argument) > len(flag):
                dirs.append(argument[len(flag):])
    return dirs


def compiles(directory, arguments, text, scratch, name):
    probe = os.path.join(scratch, name + ".cpp")
    with open(probe, "w") as f:
        f.write(text)
    run = subprocess.run(probe_arguments(arguments, probe), cwd=directory,
                         capture_output=True, text=True)
    return run.returncode == 0, run.stderr


def main():
    source, build = sys.argv[1], sys.argv[2]
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    headers = {room: staged_headers(build, room) for room in ROOMS}
    commands = {room: compile_command(entries, room) for room in ROOMS}

    # The include path, searched for every header of every room.
    for room, command in commands.items():
        if command is None:
            continue
        dirs = [os.path.join(command[0], d) for d in include_dirs(command[1])]
        below = ROOMS[room][2]
        for other in ROOMS:
            for name, kind in headers[other].items():
                reached = any(os.path.exists(os.path.join(d, other, name)) for d in dirs)
                wanted = other == room or (other in below and kind == "public")
                if reached != wanted:
                    fail(f"{room}: \"{other}/{name}\" ({kind}) is "
                         f"{'reachable' if reached else 'out of reach'}, should be "
                         f"{'reachable' if wanted else 'out of reach'}")

    # One real compile per pair of rooms (and Qt), in parallel.
    probes = []
    for room, command in commands.items():
        if command is None:
            continue
        below = ROOMS[room][2]
        for other in ROOMS:
            public = sorted(n for n, k in headers[other].items() if k == "public")
            private = sorted(n for n, k in headers[other].items() if k == "private")
            if public:
                probes.append((room, f"{other}/{public[0]}",
                               other == room or other in below))
            if private and other != room:
                probes.append((room, f"{other}/{private[0]}", False))
        probes.append((room, "<QtCore/QString>", room not in WITHOUT_QT))
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        def run(index):
            room, include, wanted = probes[index]
            spelled = include if include.startswith("<") else f'"{include}"'
            ok, errors = compiles(*commands[room], f"#include {spelled}\n", scratch,
                                  f"probe{index}")
            if ok != wanted:
                first = errors.strip().splitlines()[:1]
                fail(f"{room}: #include {spelled} {'compiles' if ok else 'fails'}, should "
                     f"{'compile' if wanted else 'fail'} {first}")
            elif not ok and "No such file" not in errors:
                fail(f"{room}: #include {spelled} fails for another reason: {errors[:300]}")
        list(pool.map(run, range(len(probes))))

    # Every include of the program's own sources names its room.
    include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
    included = []  # (the including room, the header's file name if a header, the included room, header)
    for room, (folder, _, _) in ROOMS.items():
        for directory, _, files in os.walk(os.path.join(source, folder)):
            relative_dir = os.path.relpath(directory, source)
            if room_of(relative_dir + "/x") != room:
                continue
            for name in sorted(files):
                path = os.path.join(relative_dir, name)
                if name.endswith(".h") and name not in headers[room]:
                    fail(f"{path}: a header its room does not list")
                if not name.endswith((".h", ".cpp")):
                    continue
                with open(os.path.join(source, path), encoding="utf-8") as f:
                    text = f.read()
                for match in include.finditer(text):
                    quote, spelled = match.groups()
                    parts = spelled.split("/")
                    if quote == "<":
                        if parts[0] in ROOMS:
                            fail(f"{path}: <{spelled}> is the program's own: write it in quotes")
                        continue
                    if ".." in parts or len(parts) != 2 or parts[0] not in ROOMS:
                        fail(f"{path}: \"{spelled}\" does not name a room and a header")
                    elif parts[1] not in headers[parts[0]]:
                        fail(f"{path}: \"{spelled}\": the room {parts[0]} has no such header")
                    else:
                        included.append((room, name if name.endswith(".h") else None,
                                         parts[0], parts[1]))

    # Public only where a room above needs it.
    needed = {(other, header) for room, _, other, header in included if other != room}
    grown = True
    while grown:
        grown = False
        for room, name, other, header in included:
            if name and (room, name) in needed and (other, header) not in needed:
                needed.add((other, header))
                grown = True
    for room in ROOMS:
        for name, kind in sorted(headers[room].items()):
            if kind == "public" and (room, name) not in needed:
                fail(f"{room}/{name} is public, but no room above includes it")

    for text in failures:
        print(text)
    print(f"{len(probes)} compiles, {sum(len(h) for h in headers.values())} headers in "
          f"{len(ROOMS)} rooms: {'order kept' if not failures else f'{len(failures)} faults'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
