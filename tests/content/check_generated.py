#!/usr/bin/env python3
"""Generated content stays what its scripts write.

Runs every generator in scripts/content/ (side by side) into a temporary output
root and compares what each wrote with the committed file at the same path.
Fails, naming the files, when one differs, is not committed, or when a committed
file that names a generator as its writer (a JSON "generated_by" member, a line of
assets/manifests/<script>.txt) is no longer written by it.

The spoken voice lines come from espeak-ng, whose output is byte-stable for one
version but not across versions. They are compared byte for byte when the
installed espeak-ng is the version the committed lines were made with (below);
with another version only what stays stable is compared (present, WAV format:
channels, sample width and rate) and the run says so.

usage: check_generated.py [repository root]
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import wave

# The espeak-ng of Debian 12 (scripts/install-deps), which spoke the committed lines.
ESPEAK_VERSION = "1.51"

REPO = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPTS = os.path.join(REPO, "scripts", "content")


def generators():
    return sorted(f for f in os.listdir(SCRIPTS) if f.endswith(".py") and not f.startswith("_"))


def files_under(root):
    out = []
    for here, _, names in os.walk(root):
        out += [os.path.relpath(os.path.join(here, n), root).replace(os.sep, "/") for n in names]
    return sorted(out)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def manifest_notes(path):
    """{file: note} of a manifest; the note is "" when a line has none."""
    notes = {}
    if os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            if line.strip() and not line.startswith("#"):
                rel, _, note = line.strip().partition("  ")
                notes[rel] = note.strip()
    return notes


def wav_format(path):
    with wave.open(path, "rb") as w:
        return w.getnchannels(), w.getsampwidth(), w.getframerate()


def espeak_version():
    try:
        text = subprocess.run(["espeak-ng", "--version"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    m = re.search(r"text-to-speech:\s*(\S+)", text)
    return m.group(1) if m else None


def json_writers():
    """{script path: committed JSON files whose "generated_by" names it}."""
    writers = {}
    for rel in files_under(os.path.join(REPO, "assets")):
        if rel.endswith(".json"):
            try:
                data = json.loads(read(os.path.join(REPO, "assets", rel)))
            except ValueError:
                continue
            if isinstance(data, dict) and isinstance(data.get("generated_by"), str):
                writers.setdefault(data["generated_by"], set()).add("assets/" + rel)
    return writers


def committed_owners(script, writers):
    """Committed files that say this script wrote them."""
    owned = set(manifest_notes(os.path.join(REPO, "assets", "manifests", script[:-3] + ".txt")))
    return owned | writers.get("scripts/content/" + script, set())


def compare(script, out_root, espeak_here, writers, problems, notes):
    written = files_under(out_root)
    spoken = {rel for rel, note in manifest_notes(os.path.join(out_root, "assets", "manifests",
                                                               script[:-3] + ".txt")).items() if note == "espeak-ng"}
    for rel in written:
        committed = os.path.join(REPO, rel)
        fresh = os.path.join(out_root, rel)
        if not os.path.exists(committed):
            problems.append("%s: %s is written but not committed" % (script, rel))
        elif rel in spoken and espeak_here != ESPEAK_VERSION:
            if wav_format(committed) != wav_format(fresh):
                problems.append("%s: %s has another WAV format than its script writes" % (script, rel))
        elif read(committed) != read(fresh):
            problems.append("%s: %s differs from what the script writes" % (script, rel))
    if spoken and espeak_here != ESPEAK_VERSION:
        notes.append("%s: espeak-ng %s here, the lines were spoken by %s: %d spoken lines compared by "
                     "presence and WAV format only" % (script, espeak_here, ESPEAK_VERSION, len(spoken)))
    for rel in sorted(committed_owners(script, writers) - set(written)):
        problems.append("%s: %s names the script as its writer but the script no longer writes it" % (script, rel))


def main():
    problems, notes = [], []
    espeak_here = espeak_version()
    writers = json_writers()
    with tempfile.TemporaryDirectory(prefix="marksman_content_") as tmp:
        runs = {}
        for script in generators():
            out_root = os.path.join(tmp, script[:-3])
            os.makedirs(out_root)
            runs[script] = (out_root, subprocess.Popen([sys.executable, "-B", os.path.join(SCRIPTS, script), out_root],
                                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True))
        for script, (out_root, run) in runs.items():
            _, err = run.communicate()
            if run.returncode != 0:
                hint = " (espeak-ng is missing: scripts/install-deps)" if espeak_here is None else ""
                problems.append("%s failed%s:\n%s" % (script, hint, err.strip()))
                continue
            compare(script, out_root, espeak_here, writers, problems, notes)
    for n in notes:
        print("note: " + n)
    if problems:
        print("generated content is out of date; re-run the script (python3 scripts/content/<script>) "
              "and commit its output:")
        for p in problems:
            print("  " + p)
        return 1
    print("generated content matches its scripts: " + ", ".join(generators()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
