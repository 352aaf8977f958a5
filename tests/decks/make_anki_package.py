#!/usr/bin/env python3
"""Writes an Anki package from a description in JSON, in Anki's published table layouts.

    make_anki_package.py DESCRIPTION.json OUT.apkg

The description: {"schema": "anki2" | "anki21" | "anki21b",
                  "notetypes": [{"id": N, "name": S, "cloze": bool, "fields": [S...],
                                 "templates": [QUESTION-FORMAT...]}],
                  "notes": [{"type": N, "fields": [S...]}],
                  "damage": optional, one of the names in DATABASE_DAMAGES or main() below,
                  "stream": optional, the zstd frame without its size,
                  "stub_anki21": optional, a stub collection.anki21 beside the current one}
"anki2" is the oldest schema alone; "anki21" is the same layout beside a collection.anki2 that
holds only the stub note newer Anki writes for older versions; "anki21b" is the current layout
(notetypes, fields and templates tables, protocol-buffer configs), compressed with the zstd
tool, with a "meta" member, beside the same stub.
"""
import json
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zipfile

SCHEMA11 = """
CREATE TABLE col (id integer PRIMARY KEY, crt integer NOT NULL, mod integer NOT NULL,
  scm integer NOT NULL, ver integer NOT NULL, dty integer NOT NULL, usn integer NOT NULL,
  ls integer NOT NULL, conf text NOT NULL, models text NOT NULL, decks text NOT NULL,
  dconf text NOT NULL, tags text NOT NULL);
CREATE TABLE notes (id integer PRIMARY KEY, guid text NOT NULL, mid integer NOT NULL,
  mod integer NOT NULL, usn integer NOT NULL, tags text NOT NULL, flds text NOT NULL,
  sfld integer NOT NULL, csum integer NOT NULL, flags integer NOT NULL, data text NOT NULL);
CREATE TABLE cards (id integer PRIMARY KEY, nid integer NOT NULL, did integer NOT NULL,
  ord integer NOT NULL, mod integer NOT NULL, usn integer NOT NULL, type integer NOT NULL,
  queue integer NOT NULL, due integer NOT NULL, ivl integer NOT NULL, factor integer NOT NULL,
  reps integer NOT NULL, lapses integer NOT NULL, left integer NOT NULL, odue integer NOT NULL,
  odid integer NOT NULL, flags integer NOT NULL, data text NOT NULL);
CREATE TABLE revlog (id integer PRIMARY KEY, cid integer NOT NULL, usn integer NOT NULL,
  ease integer NOT NULL, ivl integer NOT NULL, lastIvl integer NOT NULL,
  factor integer NOT NULL, time integer NOT NULL, type integer NOT NULL);
CREATE TABLE graves (usn integer NOT NULL, oid integer NOT NULL, type integer NOT NULL);
CREATE INDEX ix_notes_usn ON notes (usn);
CREATE INDEX ix_cards_nid ON cards (nid);
"""

SCHEMA18_EXTRA = """
CREATE TABLE fields (ntid integer NOT NULL, ord integer NOT NULL, name text NOT NULL,
  config blob NOT NULL, PRIMARY KEY (ntid, ord)) without rowid;
CREATE TABLE templates (ntid integer NOT NULL, ord integer NOT NULL, name text NOT NULL,
  mtime_secs integer NOT NULL, usn integer NOT NULL, config blob NOT NULL,
  PRIMARY KEY (ntid, ord)) without rowid;
CREATE TABLE notetypes (id integer NOT NULL PRIMARY KEY, name text NOT NULL,
  mtime_secs integer NOT NULL, usn integer NOT NULL, config blob NOT NULL);
CREATE TABLE decks (id integer PRIMARY KEY NOT NULL, name text NOT NULL,
  mtime_secs integer NOT NULL, usn integer NOT NULL, common blob NOT NULL, kind blob NOT NULL);
CREATE TABLE config (KEY text NOT NULL PRIMARY KEY, usn integer NOT NULL,
  mtime_secs integer NOT NULL, val blob NOT NULL) without rowid;
"""

STUB = {"schema": "anki2",
        "notetypes": [{"id": 1, "name": "Basic", "cloze": False, "fields": ["Front", "Back"],
                       "templates": ["{{Front}}"]}],
        "notes": [{"type": 1, "fields": [
            "This file requires a newer version of Anki.",
            "Please update to the latest Anki version, then import the .colpkg/.apkg file again."]}]}


def varint(n):
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def pb_bytes(number, data):
    data = data.encode() if isinstance(data, str) else data
    return varint(number << 3 | 2) + varint(len(data)) + data


def pb_varint(number, value):
    return varint(number << 3) + varint(value)


def fill(path, desc, layout18):
    db = sqlite3.connect(path)
    db.executescript(SCHEMA11)
    if layout18:
        db.executescript(SCHEMA18_EXTRA)
    models = {}
    for nt in desc["notetypes"]:
        if layout18:
            # Notetype.Config: kind (1), sort field (2), css (3); Template.Config: q_format (1),
            # a_format (2).
            config = (pb_varint(1, 1) if nt.get("cloze") else b"") + pb_bytes(3, ".card {}")
            db.execute("INSERT INTO notetypes VALUES (?,?,0,0,?)", (nt["id"], nt["name"], config))
            for ord_, name in enumerate(nt["fields"]):
                db.execute("INSERT INTO fields VALUES (?,?,?,?)",
                           (nt["id"], ord_, name, pb_bytes(3, "Arial")))
            for ord_, qfmt in enumerate(nt["templates"]):
                db.execute("INSERT INTO templates VALUES (?,?,?,0,0,?)",
                           (nt["id"], ord_, "Card %d" % (ord_ + 1),
                            pb_bytes(1, qfmt) + pb_bytes(2, "{{FrontSide}}<hr id=answer>")))
        else:
            # Listed in reverse so that "ord", not the list's order, must decide.
            models[str(nt["id"])] = {
                "id": nt["id"], "name": nt["name"], "type": 1 if nt.get("cloze") else 0,
                "flds": [{"name": n, "ord": i, "sticky": False, "font": "Arial"}
                         for i, n in reversed(list(enumerate(nt["fields"])))],
                "tmpls": [{"name": "Card %d" % (i + 1), "ord": i, "qfmt": q,
                           "afmt": "{{FrontSide}}<hr id=answer>"}
                          for i, q in enumerate(nt["templates"])],
                "css": ".card {}", "sortf": 0, "did": 1}
    db.execute("INSERT INTO col VALUES (1,0,0,0,?,0,0,0,'{}',?,'{}','{}','{}')",
               (18 if layout18 else 11, "" if layout18 else json.dumps(models)))
    notes = list(desc["notes"])
    if desc.get("damage") == "page_loop":
        # Enough notes that the table needs interior pages.
        notes += [{"type": notes[0]["type"], "fields": ["filler %d" % i, "x" * 200]}
                  for i in range(200)]
    for i, note in enumerate(notes):
        flds = "\x1f".join(note["fields"])
        # Ids are creation times: given out of order, the table's order is still theirs.
        db.execute("INSERT INTO notes VALUES (?,?,?,0,0,'',?,?,0,0,'')",
                   (1000 + i, "g%d" % i, note["type"], flds, note["fields"][0] if note["fields"] else ""))
        db.execute("INSERT INTO cards VALUES (?,?,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,'')",
                   (5000 + i, 1000 + i))
    db.commit()
    db.close()


DATABASE_DAMAGES = ("wrong_page_size", "page_loop", "notes_view", "notes_trigger",
                    "function_in_schema", "notes_virtual")


def damage(path, how):
    """Spoils the database at path as a hostile or broken file would."""
    if how in ("wrong_page_size", "page_loop"):
        data = bytearray(open(path, "rb").read())
        if how == "wrong_page_size":
            data[16:18] = struct.pack(">H", 3000)  # not a power of two
        else:
            page = struct.unpack(">H", data[16:18])[0] or 65536
            db = sqlite3.connect(path)
            root = db.execute("SELECT rootpage FROM sqlite_master WHERE name='notes'").fetchone()[0]
            db.close()
            at = (root - 1) * page
            assert data[at] == 0x05, "the notes table must span pages for a loop"
            # The interior page's right-most child points back at the page itself.
            data[at + 8:at + 12] = struct.pack(">I", root)
        open(path, "wb").write(bytes(data))
        return
    db = sqlite3.connect(path)
    if how == "notes_view":
        db.executescript("ALTER TABLE notes RENAME TO real_notes;"
                         "CREATE VIEW notes AS SELECT * FROM real_notes;")
    elif how == "notes_trigger":
        db.executescript("ALTER TABLE notes RENAME TO real_notes;"
                         "CREATE TRIGGER notes AFTER INSERT ON real_notes BEGIN SELECT 1; END;")
    elif how == "function_in_schema":
        # A column computed by a function the reader does not have.
        db.create_function("evil", 1, lambda x: x, deterministic=True)
        db.executescript("ALTER TABLE notes RENAME TO real_notes;"
                         "CREATE TABLE notes (id integer PRIMARY KEY, mid integer, raw text,"
                         " flds text GENERATED ALWAYS AS (evil(raw)));"
                         "INSERT INTO notes (id, mid, raw) SELECT id, mid, flds FROM real_notes;")
    elif how == "notes_virtual":
        db.executescript("ALTER TABLE notes RENAME TO real_notes;"
                         "CREATE VIRTUAL TABLE notes USING fts4(mid, flds);")
    else:
        raise SystemExit("unknown damage " + how)
    db.commit()
    db.close()


def collection(desc, layout18, scratch, name):
    path = os.path.join(scratch, name)
    fill(path, desc, layout18)
    if desc.get("damage") in DATABASE_DAMAGES and not name.startswith("stub"):
        damage(path, desc["damage"])
    return open(path, "rb").read()


def zstd(data, stream):
    # From a pipe the tool does not know the size: such a frame declares none.
    if stream:
        return subprocess.run(["zstd", "-q", "-c", "-"], input=data, check=True,
                              stdout=subprocess.PIPE).stdout
    with tempfile.NamedTemporaryFile() as f:
        f.write(data)
        f.flush()
        return subprocess.run(["zstd", "-q", "-c", f.name], check=True,
                              stdout=subprocess.PIPE).stdout


def main():
    desc = json.load(open(sys.argv[1]))
    out = sys.argv[2]
    schema = desc["schema"]
    with tempfile.TemporaryDirectory() as scratch, zipfile.ZipFile(out, "w",
                                                                    zipfile.ZIP_DEFLATED) as z:
        if desc.get("damage") == "no_collection":
            z.writestr("media", "{}")
            return
        if schema == "anki2":
            z.writestr("collection.anki2", collection(desc, False, scratch, "c"))
        elif schema == "anki21":
            z.writestr("collection.anki2", collection(STUB, False, scratch, "stub"))
            z.writestr("collection.anki21", collection(desc, False, scratch, "c"))
        else:
            z.writestr("collection.anki2", collection(STUB, False, scratch, "stub"))
            if desc.get("stub_anki21"):
                z.writestr("collection.anki21", collection(STUB, False, scratch, "stub21"))
            if desc.get("damage") == "bomb":
                payload = zstd(b"\0" * (desc.get("bomb_mb", 8) << 20), desc.get("stream", False))
            elif desc.get("damage") == "zstd_cut":
                payload = zstd(collection(desc, True, scratch, "c"), False)[:-9]
            elif desc.get("damage") == "not_zstd":
                payload = collection(desc, True, scratch, "c")
            elif desc.get("damage") == "meta_without_collection":
                payload = None
            else:
                payload = zstd(collection(desc, True, scratch, "c"), desc.get("stream", False))
            if payload is not None:
                z.writestr("collection.anki21b", payload, zipfile.ZIP_STORED)
            z.writestr("meta", b"\x08\x03")
        z.writestr("media", "{}" if schema != "anki21b" else b"")


if __name__ == "__main__":
    main()
