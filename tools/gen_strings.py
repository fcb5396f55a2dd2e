#!/usr/bin/env python3
"""Builds the game's four string tables from the per-area sources in tools/strings/.

Each source file is a JSON object of text id -> {"Ja": ..., "En": ..., "ZhCN": ..., "ZhTW": ...}.
Every file in the folder is merged; the result is written to
assets/Resources/ScriptableObjects/loc_<language>.json (JSON objects of id -> text, ids sorted).

An entry may carry "placeholder": true: it stands in until the area that owns the text (a stage's
own file) defines the same id, which then replaces it. Apart from that, an id defined twice, or
an entry without all four languages (or with an empty text), stops the build with an error.

A line break inside a text is written as the two characters backslash and n ("\\n" in the JSON
source); the game turns them into a line break when it shows the text.

    python3 tools/gen_strings.py            # writes the four tables
    python3 tools/gen_strings.py --check    # fails when the tables are not up to date
    python3 tools/gen_strings.py --sources DIR --out DIR   # other folders (the tests use this)
"""
import json
import os
import sys

LANGUAGES = ["Ja", "En", "ZhCN", "ZhTW"]
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "strings")
OUT = os.path.join(os.path.dirname(HERE), "assets", "Resources", "ScriptableObjects")


class StringsError(Exception):
    pass


def load_sources(folder):
    """id -> (entry, file, is_placeholder), after the placeholder rule."""
    merged = {}
    names = sorted(n for n in os.listdir(folder) if n.endswith(".json"))
    if not names:
        raise StringsError(f"no string sources in {folder}")
    for name in names:
        path = os.path.join(folder, name)
        try:
            with open(path, encoding="utf-8-sig") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            raise StringsError(f"{name}: cannot be read as JSON: {e}")
        if not isinstance(data, dict):
            raise StringsError(f"{name}: must be a JSON object of id -> texts")
        for text_id, entry in data.items():
            where = f"{name}: {text_id}"
            if not text_id or not isinstance(entry, dict):
                raise StringsError(f"{where}: an entry is an object of language -> text")
            placeholder = entry.get("placeholder", False)
            if not isinstance(placeholder, bool):
                raise StringsError(f"{where}: \"placeholder\" is true or false")
            unknown = set(entry) - set(LANGUAGES) - {"placeholder"}
            if unknown:
                raise StringsError(f"{where}: unknown keys {sorted(unknown)}")
            for lang in LANGUAGES:
                if lang not in entry:
                    raise StringsError(f"{where}: missing language {lang}")
                if not isinstance(entry[lang], str) or not entry[lang].strip():
                    raise StringsError(f"{where}: the {lang} text is empty")
            if text_id in merged:
                _, other, other_placeholder = merged[text_id]
                if placeholder == other_placeholder:
                    raise StringsError(f"duplicate id {text_id} in {other} and {name}")
                if placeholder:
                    continue  # the real text is already there
            merged[text_id] = (entry, name, placeholder)
    return merged


def build_tables(merged):
    tables = {lang: {} for lang in LANGUAGES}
    for text_id in sorted(merged):
        entry = merged[text_id][0]
        for lang in LANGUAGES:
            tables[lang][text_id] = entry[lang]
    return tables


def render(table):
    return json.dumps(table, ensure_ascii=False, indent=2) + "\n"


def option(argv, name, default):
    if name in argv:
        i = argv.index(name)
        if i + 1 < len(argv):
            return argv[i + 1]
    return default


def main(argv):
    check = "--check" in argv
    sources = option(argv, "--sources", SOURCES)
    out = option(argv, "--out", OUT)
    try:
        merged = load_sources(sources)
        tables = build_tables(merged)
    except StringsError as e:
        print(f"gen_strings: {e}", file=sys.stderr)
        return 1
    stale = []
    os.makedirs(out, exist_ok=True)
    for lang, table in tables.items():
        path = os.path.join(out, f"loc_{lang}.json")
        text = render(table)
        try:
            with open(path, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current == text:
            continue
        if check:
            stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("gen_strings: out of date (run python3 tools/gen_strings.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    placeholders = sum(1 for e in merged.values() if e[2])
    print(f"gen_strings: {len(tables['Ja'])} ids in {len(LANGUAGES)} tables ({placeholders} placeholders)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
