#!/usr/bin/env python3
"""Packs files of the content folder into one package the page fetches when a book opens
(content.pre.js of the web platform layer): OUT.data holds the files end to end, OUT.json
where each lies, as {"bytes": N, "files": [{"path", "start", "end"}]}, paths below the content
folder with / between their parts.

Usage: pack.py OUT CONTENT_DIR PATH...; a PATH that is a folder brings every file below it.
"""
import json
import os
import sys


def files_below(root, rel):
    full = os.path.join(root, rel)
    if os.path.isfile(full):
        return [rel]
    if not os.path.isdir(full):
        sys.exit(f"pack: {full} is missing")
    found = []
    for folder, dirs, names in os.walk(full):
        dirs.sort()
        for name in sorted(names):
            found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: pack.py OUT CONTENT_DIR PATH...")
    out, root, rels = sys.argv[1], sys.argv[2], sys.argv[3:]
    index = []
    at = 0
    with open(out + ".data", "wb") as data:
        for rel in rels:
            for path in files_below(root, rel):
                with open(os.path.join(root, path), "rb") as f:
                    body = f.read()
                data.write(body)
                index.append({"path": path, "start": at, "end": at + len(body)})
                at += len(body)
    with open(out + ".json", "w", encoding="utf-8") as f:
        json.dump({"bytes": at, "files": index}, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
