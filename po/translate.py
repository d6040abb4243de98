#!/usr/bin/env python3
"""The translations of the manual page, of the packages' texts and of the
learners' pages.

    python3 po/translate.py
        After a change to the English, bring the template, each LANG.po and
        the translations that po4a.cfg names up to date, in the sources.
        Entries that changed turn fuzzy: a translator fills and unfuzzies
        them in po/LANG.po, then runs this again.
    python3 po/translate.py --check FOLDER
        Make the translations again in FOLDER, from the committed PO files,
        without touching the sources: each must be there, with no entry
        fuzzy or untranslated, and the same bytes as the committed one.
    python3 po/translate.py --translated
        Each PO file is a translation: no entry of prose keeps its English,
        the program's texts stay as the program writes them, and Romanian
        takes its s and t with a comma below, never with a cedilla.

po4a writes each paragraph of a manual page re-wrapped; here each sentence
is then put on a line of its own, as mdoc wants it.  po4a wraps a
paragraph of the packages' texts, but never ends a line with a full stop,
and so leaves some lines shorter than the next word needs: here each is
filled again, at 76 characters.  Needs po4a for all but --translated, and
gettext's tools (which po4a needs too) to read the PO files: msgattrib
finds the entries fuzzy or untranslated, msggrep and msgexec hand over the
others.
"""

import os
import re
import shutil
import subprocess
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CONFIG = os.path.join(HERE, "po4a.cfg")


def config():
    """(languages, template, {PO file: language}, [(kind, master, {lang:
    output})]) as po4a.cfg gives them, paths from the top of the sources."""
    langs, pot, pos, documents = [], None, {}, []
    with open(CONFIG, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "[po4a_langs]":
                langs = words[1:]
            elif words[0] == "[po4a_paths]":
                pot = words[1]
                for word in words[2:]:
                    pattern = word.split(":", 1)[1]
                    pos.update((pattern.replace("$lang", lang), lang)
                               for lang in langs)
            elif words[0].startswith("[type:"):
                kind = (words[0] + " " + words[1]).split(":")[1]
                kind = kind.strip(" ]")
                rest = words[1:] if words[0].endswith("]") else words[2:]
                outputs = {lang: rest[1].split(":", 1)[1].replace("$lang", lang)
                           for lang in langs}
                documents.append((kind, rest[0], outputs))
    return langs, pot, pos, documents


def one_sentence_a_line(path):
    """Put each sentence of a page's text on a line of its own, as mdoc
    wants it: the text lines between two macro lines are joined and broken
    again after each full stop, question or exclamation mark (with what
    closes it) that a capital letter follows.  Literal displays stay."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out, text, literal = [], [], False
    for line in lines + [None]:
        if line is not None and not literal and not line.startswith((".", "'")):
            text.append(line)
            continue
        if text:
            out += sentences(" ".join(text))
            text = []
        if line is None:
            break
        if line.startswith(".Bd") and "-literal" in line:
            literal = True
        elif line.startswith(".Ed"):
            literal = False
        out.append(line)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def filled(path):
    """Fill each paragraph of prose of a package's text at 76 characters,
    as many words to a line as fit there; a paragraph with an indented
    line, commands or a path, stays as it is."""
    with open(path, encoding="utf-8") as f:
        paragraphs = f.read().split("\n\n")
    for i, p in enumerate(paragraphs):
        if not re.search(r"^ ", p, re.M):
            paragraphs[i] = textwrap.fill(
                " ".join(p.split()), 76, break_long_words=False,
                break_on_hyphens=False) + "\n" * p.endswith("\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n\n".join(paragraphs))


def sentences(text):
    parts, start = [], 0
    for m in re.finditer(r"[.!?][)\"']* +", text):
        if text[m.end():m.end() + 1].isupper():
            parts.append(text[start:m.end()].strip())
            start = m.end()
    return parts + [text[start:].strip()]


def po4a(*args, cwd):
    """po4a, run in cwd, which also receives what it writes.  po4a hands
    the paths of the PO files to msgfmt and msgmerge unquoted, so it finds
    them from cwd, by paths that hold no blank wherever the sources lie."""
    done = subprocess.run(["po4a", "--destdir", "."] + list(args) +
                          [CONFIG], cwd=cwd,
                          capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("po4a failed (%d):\n%s%s" % (done.returncode, done.stdout,
                                              done.stderr))
    return done.stdout + done.stderr


def translations(documents, base, wanted):
    """The translations, under base, of the documents of po4a's type
    `wanted`: "man", the manual pages, or "text", the packages' texts (of
    packaging/; the learners' pages, of that type too, are Markdown, which
    no filling may touch)."""
    return [os.path.join(base, out) for kind, master, outputs in documents
            if kind == wanted and (kind != "text" or
                                   master.startswith("packaging/"))
            for out in outputs.values()]


def dated(text):
    """A PO file's text without the dates of its header."""
    return re.sub(r'^"(POT-Creation|PO-Revision)-Date: .*\n', "", text,
                  flags=re.M)


def update():
    _, pot, pos, documents = config()
    before = {}
    for path in [os.path.join(ROOT, po) for po in [pot] + list(pos)]:
        with open(path, encoding="utf-8") as f:
            before[path] = f.read()
    print(po4a("--keep", "0", "--force", cwd=ROOT), end="")
    # po4a dates the template anew at times when nothing else changed:
    # such a file keeps its text.
    for path, text in before.items():
        with open(path, encoding="utf-8") as f:
            if dated(f.read()) == dated(text):
                with open(path, "w", encoding="utf-8") as g:
                    g.write(text)
    for page in translations(documents, ROOT, "man"):
        one_sentence_a_line(page)
    for text in translations(documents, ROOT, "text"):
        filled(text)


def check(folder):
    langs, _, pos, documents = config()
    # The PO files are read from copies, in the folder.
    for po in pos:
        os.makedirs(os.path.dirname(os.path.join(folder, po)), exist_ok=True)
        shutil.copyfile(os.path.join(ROOT, po), os.path.join(folder, po))
    said = po4a("--no-update", "--keep", "100", "--force", "--srcdir", ROOT,
                cwd=folder)
    faults = []
    for po in pos:
        for kind in ("only-fuzzy", "untranslated"):
            done = subprocess.run(["msgattrib", "--" + kind, "--no-obsolete",
                                   os.path.join(ROOT, po)],
                                  capture_output=True, text=True)
            if done.returncode != 0 or done.stdout:
                faults.append("%s: msgattrib --%s: %s%s" % (
                    po, kind, done.stdout, done.stderr))
    for page in translations(documents, folder, "man"):
        if os.path.exists(page):
            one_sentence_a_line(page)
    for text in translations(documents, folder, "text"):
        if os.path.exists(text):
            filled(text)
    for _, master, outputs in documents:
        for out in outputs.values():
            made = os.path.join(folder, out)
            if not os.path.exists(made):
                faults.append("%s: po4a made no translation of %s, as not "
                              "every entry is translated: run python3 "
                              "po/translate.py, then translate what it "
                              "leaves fuzzy" % (out, master))
                continue
            with open(made, "rb") as f, open(os.path.join(ROOT, out),
                                             "rb") as g:
                if f.read() != g.read():
                    faults.append("%s is not what po4a makes of %s and the "
                                  "PO file: run python3 po/translate.py"
                                  % (out, master))
    if faults:
        sys.exit(said + "\n".join(faults))
    print("%s: every translation made again, the same" % ", ".join(langs))


# What the program writes: its string literals, which a translation keeps
# as they stand.
def program_texts():
    with open(os.path.join(ROOT, "main.cpp"), encoding="utf-8") as f:
        return {t.strip() for t in re.findall(r'"([^"\\\n]{4,})"', f.read())}


def messages(path, *select):
    """[(msgid, msgstr)] of the entries of a PO file, but its header, as
    gettext's msgexec hands each to a command; with `select`, of those
    that msggrep selects with those options."""
    with open(path, "rb") as f:
        po = f.read()
    if select:
        po = tool(["msggrep"] + list(select), po)
    fields = tool(["msgexec", "-i", "-", "sh", "-c",
                   r'printf "%s\0" "$MSGEXEC_MSGID"; cat; printf "\0"'],
                  po).decode("utf-8").split("\0")
    return [(i, s) for i, s in zip(fields[0::2], fields[1::2]) if i]


def tool(command, given):
    done = subprocess.run(command, input=given, capture_output=True)
    if done.returncode != 0:
        sys.exit("%s failed (%d): %s" % (command[0], done.returncode,
                                         done.stderr.decode()))
    return done.stdout


def kept(msgid, titles):
    """Whether an entry may keep its English: the page's title and the
    system of its footer, one made of macros only, or a literal display,
    such as the examples' screens, the commands of the packages' texts and
    the code of the learners' pages: those that `titles` holds (the page's
    title and footer, and the code blocks), and those whose lines po4a
    keeps with their line ends (a paragraph of prose it takes as one
    line)."""
    return (msgid in titles or "\n" in msgid or
            re.fullmatch(r"(\s*E<\.[^<>]*>)+\s*", msgid) is not None)


def translated():
    langs, _, pos, _ = config()
    faults = []
    texts = program_texts()
    for po in pos:
        path = os.path.join(ROOT, po)
        with open(path, encoding="utf-8") as f:
            whole = f.read()
        for c in "şţŞŢ":
            if c in whole:
                faults.append("%s holds %s, with a cedilla: Romanian takes "
                              "a comma below" % (po, c))
        titles = {msgid for msgid, _ in messages(
            path, "-X", "-e", "^type: Dt$", "-e", "^type: Os$", "-e",
            "^type: Fenced code block")}
        for msgid, msgstr in messages(path):
            if msgstr == msgid and not kept(msgid, titles):
                faults.append("%s: kept in English: %r" % (po, msgid[:70]))
            for text in texts:
                if msgid.count(text) != msgstr.count(text):
                    faults.append("%s: the program's %r is not kept as it "
                                  "stands in %r" % (po, text, msgid[:50]))
    if faults:
        sys.exit("\n".join(faults))
    print("%s: every entry of prose translated" % ", ".join(langs))


def main(argv):
    if argv == []:
        update()
    elif argv[:1] == ["--check"] and len(argv) == 2:
        check(os.path.abspath(argv[1]))
    elif argv == ["--translated"]:
        translated()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
