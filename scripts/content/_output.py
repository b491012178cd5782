"""What every content generator shares: where it writes and how its output says who wrote it.

Each generator takes one optional argument, the output root, and writes its files at the
same paths below it as they have below the repository root (the default):
    python3 scripts/content/<script>.py [output root]
A JSON file it writes opens with a "generated_by" member naming the script (the scene
loader reads past it). Binary files (WAV, PNG) cannot say so themselves; a script that
writes them also writes assets/manifests/<script>.txt, which lists each of them.
tests/content/check_generated.py re-runs every generator into a temporary root and
fails when the committed files differ."""
import os
import struct
import sys
import zlib

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def output_root():
    """The folder the script writes relative to: its first argument, else the repository root."""
    return os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else REPO


def script_name(script_file):
    """How the output names its script: its path from the repository root."""
    return "scripts/content/" + os.path.basename(script_file)


def stamped(script_file, data):
    """The JSON object with "generated_by" as its first member."""
    return {"generated_by": script_name(script_file), **{k: v for k, v in data.items() if k != "generated_by"}}


def write_manifest(root, script_file, files, notes=None):
    """assets/manifests/<script>.txt: one written file per line (its path from the root),
    sorted, each followed by its note from `notes` if it has one."""
    notes = notes or {}
    stem = os.path.splitext(os.path.basename(script_file))[0]
    path = os.path.join(root, "assets", "manifests", stem + ".txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Written by %s: the files below are its output; change the script, not them.\n"
                % script_name(script_file))
        for rel in sorted(set(files)):
            f.write(rel + ("  " + notes[rel] if rel in notes else "") + "\n")


def write_rgba_png(root, path, size, rows):
    """An 8-bit RGBA PNG of size x size below root: rows are the image's rows of bytes, each
    opening with its filter byte."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        f.write(chunk(b"IEND", b""))
