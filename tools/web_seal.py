#!/usr/bin/env python3
"""Seals a built site: each page's Content-Security-Policy with the hashes of its inline script
and style, each game's page with its program's build (named in the page and in the addresses
of its program), and the service worker with the build's version and every file's SHA-256.
Usage: web_seal.py SITE SW_TEMPLATE FILE... (the files the worker keeps, "./" for the index)."""
import base64
import hashlib
import json
import pathlib
import re
import sys


def sha256(data: bytes) -> str:
    return "sha256-" + base64.b64encode(hashlib.sha256(data).digest()).decode()


def policy(page: str) -> str:
    scripts = [sha256(m.encode()) for m in re.findall(r"<script>(.*?)</script>", page, re.S)]
    styles = [sha256(m.encode()) for m in re.findall(r"<style>(.*?)</style>", page, re.S)]
    quoted = lambda hashes: "".join(f" '{h}'" for h in hashes)
    return ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'" + quoted(scripts) +
            "; style-src 'self'" + quoted(styles) +
            "; img-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'")


# A game's page names its program's build, the hash of its .wasm and .js: a game kept by one
# build is never played on by another.
BUILD = re.compile(r'(<meta name="zantor-program-build" content=")[^"]*(">)')


def program_build(site: pathlib.Path, name: str) -> str:
    parts = [site / (name + ext) for ext in (".wasm", ".js")]
    if not all(p.exists() for p in parts):
        return ""
    return hashlib.sha256(b"".join(p.read_bytes() for p in parts)).hexdigest()[:32]


# The page asks for its program under the build's name (the query the server does not read):
# a cache that still has another build's program under the plain name cannot hand it this page.
def program_urls(page: str, name: str, build: str) -> str:
    url = re.compile(r'((?:src|href)="' + re.escape(name) + r'\.(?:js|wasm))(?:\?build=[0-9a-f]*)?(")')
    return url.sub(lambda m: m.group(1) + "?build=" + build + m.group(2), page)


def seal_page(path: pathlib.Path) -> None:
    page = path.read_text()
    if BUILD.search(page):
        build = program_build(path.parent, path.stem)
        page = BUILD.sub(lambda m: m.group(1) + build + m.group(2), page, count=1)
        page = program_urls(page, path.stem, build)
    meta = re.compile(r'(<meta http-equiv="Content-Security-Policy" content=")[^"]*(">)')
    if not meta.search(page):
        sys.exit(f"web_seal: {path} has no Content-Security-Policy line")
    path.write_text(meta.sub(lambda m: m.group(1) + policy(page) + m.group(2), page, count=1))


def main() -> None:
    site, template, files = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
    for page in sorted(site.glob("*.html")):
        seal_page(page)
    body = lambda f: (site / ("index.html" if f == "./" else f)).read_bytes()
    entries = [{"url": f, "integrity": sha256(body(f))} for f in files]
    version = hashlib.sha256("".join(e["integrity"] for e in entries).encode()).hexdigest()[:16]
    worker = template.read_text().replace("@VERSION@", version).replace("@FILES@", json.dumps(entries, indent=1))
    (site / "sw.js").write_text(worker)
    print(f"sealed {site}: version {version}")


main()
