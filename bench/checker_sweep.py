#!/usr/bin/env python3
"""Single edits of every example, each judged by a checker and by its simulator.

    bench/checker_sweep.py BIN_DIR [--jobs N] [--only NAME] [--list]

BIN_DIR holds OrvaneSim, OrvaneVettor, TarvoSim and Vettor (a Release build is fastest). Every
control file of examples/ and every spillway deck of examples/SpillwayDecks gets, one at a time:
ENDTABLE dropped or typed after a blank, a comment or OUTPUT card inside each table, every field
blanked, negated, zeroed or shifted (of the table rows: the first, second and last row), and every
card dropped, duplicated or moved down by one. Each copy is checked and run in a folder of its own.

Counted and listed (with --list):
  missed      the simulator stops (exit status not 0) and the checker reports no error
  exit0stop   the simulator exit status is 0 but its listing does not end the run (a spillway
              deck: its listing holds an error or the "Cannot continue" of a job given up)
  tableends   a control-file table made to end before its ENDTABLE that the checker names no
              table end for; a spillway deck whose ENDTABLE was dropped or whose table holds a
              comment card, on which Vettor reports nothing at all
  alarms      the checker reports an error and the simulator runs cleanly: a clean deck with a
              finding the simulator does not stop on (listed with its message numbers)
Runs by hand, never as a test.
"""
import argparse
import collections
import concurrent.futures
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE_WORDS = {"STRUC", "HYD", "ASSUR", "ASRAT", "CREST", "TEMPL", "TAILW"}
DECK_TABLE_WORDS = {"HYD", "ASSPR", "ASSUR", "ASMAT", "ASCOO"}


def word(line):
    return line[:10].replace(" ", "").upper()[:5]


def blank_word(line):
    return line[:10].strip() == ""


def pad(line):
    return line.ljust(80)[:80]


def tables(lines, words):
    """(header, rows, closing) of each table: closing is the ENDTABLE line or None."""
    found = []
    i = 0
    while i < len(lines):
        if word(lines[i]) in words:
            r = i + 1
            while r < len(lines) and blank_word(lines[r]):
                r += 1
            closing = r if r < len(lines) and word(lines[r]) == "ENDTA" else None
            found.append((i, list(range(i + 1, r)), closing))
            i = r
            continue
        i += 1
    return found


def field_edits(line, first_field):
    """Blank, negate, zero and shift each 10-column field from first_field on."""
    card = pad(line)
    for f in range(first_field, 8):
        a, b = 10 * f, 10 * f + 10
        text = card[a:b]
        edits = [("blank", " " * 10), ("zero", "0.0".ljust(10))]
        t = text.strip()
        if t and re.fullmatch(r"[+-]?[0-9.]+", t):
            neg = t[1:] if t.startswith("-") else "-" + t
            edits.append(("negate", neg.ljust(10)[:10]))
        if t:
            edits.append(("shift", ("   " + text)[:10]))
        for name, new in edits:
            if new != text:
                yield f"f{f}-{name}", (card[:a] + new + card[b:]).rstrip()


def mutations(lines, words, row_first_field):
    """(name, lines, table_end) for every single edit of the main deck `lines`."""
    out = []
    for head, rows, closing in tables(lines, words):
        tag = f"L{head + 1}:{word(lines[head])}"
        if closing is not None:
            out.append((f"{tag} drop ENDTABLE", lines[:closing] + lines[closing + 1:], True))
            out.append((f"{tag} blank-ENDTABLE",
                        lines[:closing] + [" " + lines[closing]] + lines[closing + 1:], False))
        picks = sorted({rows[1], rows[-1]}) if len(rows) >= 2 else []
        for r in picks:
            out.append((f"{tag} comment before L{r + 1}",
                        lines[:r] + ["*         note"] + lines[r:], True))
        if picks:
            r = picks[0]
            out.append((f"{tag} OUTPUT before L{r + 1}", lines[:r] + ["OUTPUT    ALL"] + lines[r:],
                        True))
    row_lines = set()
    sampled = set()
    for head, rows, _ in tables(lines, words):
        row_lines.update(rows)
        if rows:
            sampled.update({rows[0], rows[min(1, len(rows) - 1)], rows[-1]})
    for i, line in enumerate(lines):
        if line.startswith("*") or word(line) in ("ENDRU", "ENDTA"):
            continue
        if i in row_lines and i not in sampled:
            continue
        first = row_first_field(lines, i) if i in row_lines else 1
        for name, new in field_edits(line, first):
            out.append((f"L{i + 1} {name}", lines[:i] + [new] + lines[i + 1:], False))
    for i, line in enumerate(lines):
        if word(line) == "ENDRU":
            continue
        if i in row_lines and i not in sampled:
            continue
        out.append((f"L{i + 1} drop", lines[:i] + lines[i + 1:], False))
        out.append((f"L{i + 1} duplicate", lines[:i + 1] + [line] + lines[i + 1:], False))
        if i + 1 < len(lines) and word(lines[i + 1]) != "ENDRU":
            moved = lines[:i] + [lines[i + 1], line] + lines[i + 2:]
            out.append((f"L{i + 1} move down", moved, False))
    return out


def structure_first(lines, i):
    # STRUCTURE rows carry their values from column 21.
    j = i
    while j > 0 and blank_word(lines[j]):
        j -= 1
    return 2 if word(lines[j]) == "STRUC" else 1


def report_counts(path):
    try:
        text = path.read_text(errors="replace").splitlines()
    except OSError:
        return None
    if not text:
        return (0, 0, [])
    head = text[0]
    errors = int(head[0:5] or 0)
    warnings = int(head[5:10]) if len(head) > 5 and head[5:10].strip() else 0
    return (errors, warnings, text[1:])


def run(argv, cwd):
    try:
        p = subprocess.run(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=120)
        return p.returncode
    except subprocess.TimeoutExpired:
        return "timeout"


def judge_control(binary, name, lines, tail, table_end):
    with tempfile.TemporaryDirectory() as d:
        deck = pathlib.Path(d) / "D.OVC"
        deck.write_text("\r\n".join(lines + tail) + "\r\n")
        run([str(binary / "OrvaneVettor"), "D.OVC"], d)
        counts = report_counts(pathlib.Path(d) / "D.ERR")
        rc = run([str(binary / "OrvaneSim"), "D.OVC"], d)
        listing = pathlib.Path(d) / "D.OUT"
        ended = listing.exists() and "End of Run" in listing.read_text(errors="replace")
    return name, counts, rc, ended, table_end


def judge_deck(binary, name, lines, table_end):
    with tempfile.TemporaryDirectory() as d:
        deck = pathlib.Path(d) / "D.AS1"
        deck.write_text("\r\n".join(lines) + "\r\n")
        run([str(binary / "Vettor"), "D.AS1"], d)
        counts = report_counts(pathlib.Path(d) / "D.ER1")
        rc = run([str(binary / "TarvoSim"), "D.AS1"], d)
        listing = pathlib.Path(d) / "D.OUT"
        text = listing.read_text(errors="replace") if listing.exists() else ""
        stopped = rc != 0 or "Error(" in text or "Cannot continue" in text
    return name, counts, rc, not stopped, table_end


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--only", default="")
    ap.add_argument("--list", action="store_true")
    args = ap.parse_args()
    binary = pathlib.Path(args.bin).resolve()
    work = []
    for ovc in sorted(ROOT.glob("examples/*/*.OVC")):
        if args.only and args.only not in ovc.name:
            continue
        text = ovc.read_text(errors="replace").splitlines()
        end = next((k for k, l in enumerate(text) if l.startswith("ENDRU")), len(text) - 1)
        main_deck, tail = text[:end + 1], text[end + 1:]
        for name, lines, te in mutations(main_deck, TABLE_WORDS, structure_first):
            work.append(("control", f"{ovc.stem}: {name}", lines, tail, te))
    for deck in sorted(ROOT.glob("examples/SpillwayDecks/*.AS?")):
        if args.only and args.only not in deck.name:
            continue
        text = [l for l in deck.read_text(errors="replace").splitlines()
                if word(l) not in ("ORVAN", "MODIF")]
        for name, lines, te in mutations(text, DECK_TABLE_WORDS, lambda l, i: 1):
            work.append(("deck", f"{deck.stem}: {name}", lines, None, te))
    results = collections.defaultdict(list)
    alarm_codes = collections.Counter()
    total = collections.Counter()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = []
        for kind, name, lines, tail, te in work:
            if kind == "control":
                futures.append((kind, pool.submit(judge_control, binary, name, lines, tail, te)))
            else:
                futures.append((kind, pool.submit(judge_deck, binary, name, lines, te)))
        for kind, fut in futures:
            name, counts, rc, ended, table_end = fut.result()
            total[kind] += 1
            errors = counts[0] if counts else 0
            if counts is None:
                results[f"{kind} noreport"].append(name)
            stopped = rc != 0 or not ended
            if stopped:
                total[f"{kind} stops"] += 1
            if stopped and errors == 0:
                results[f"{kind} missed"].append(f"{name} (exit {rc})")
            if rc == 0 and not ended:
                results[f"{kind} exit0stop"].append(name)
            if kind == "control" and table_end and counts is not None:
                codes = {l[21:26].strip() for l in counts[2]}
                if not codes & {"88", "89", "90"} and errors == 0:
                    results[f"{kind} tableends"].append(name)
            if kind == "deck" and table_end and counts is not None and counts[0] + counts[1] == 0:
                results[f"{kind} tableends"].append(name)
            if not stopped and errors > 0:
                fatal = [l[26:31].strip() if kind == "deck" else l[21:26].strip()
                         for l in counts[2] if l.startswith("F")]
                results[f"{kind} alarms"].append(f"{name} ({' '.join(fatal)})")
                for l in counts[2]:
                    if l.startswith("F"):
                        alarm_codes[(kind, l[26:31].strip() if kind == "deck" else l[21:26].strip())] += 1
    print(f"{'':8}{'edits':>7}{'stops':>7}{'missed':>8}{'exit0stop':>11}{'tableends':>11}"
          f"{'alarms':>8}")
    for kind in ("control", "deck"):
        print(f"{kind:8}{total[kind]:7}{total[kind + ' stops']:7}"
              + "".join(f"{len(results[f'{kind} {w}']):{n}}" for w, n in
                        (("missed", 8), ("exit0stop", 11), ("tableends", 11), ("alarms", 8))))
    for kind in ("control", "deck"):
        print(f"{kind}: {total[kind]} edits, {total[kind + ' stops']} simulator stops")
        for what in ("missed", "exit0stop", "tableends", "alarms", "noreport"):
            items = results[f"{kind} {what}"]
            print(f"  {what}: {len(items)}")
            if args.list:
                for item in items:
                    print(f"    {item}")
        codes = sorted((c, n) for (k, c), n in alarm_codes.items() if k == kind)
        if codes:
            print("  alarm messages: " + ", ".join(f"{c}x{n}" for c, n in codes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
