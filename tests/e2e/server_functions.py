#!/usr/bin/env python3
"""The bundled game server answers every function the client sends.

Collects the server functions named in the client's sources: the names given
to ZUVOCall, followed through the functions that pass a name on (a wrapper's
parameter is looked up at the wrapper's callers) and through the variables a
name is kept in (their assignments, or the texts a function of the same file
returns). Then starts local_servers on the bundled world and sends each
function once as developer account 1; a reply naming the function unknown
fails. A call whose name the scan cannot follow fails too, unless the table
below lists its names, and each listed name must still be written in its
file.

usage: server_functions.py LOCAL_SERVERS
"""

import json
import os
import re
import subprocess
import sys
import urllib.parse
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UNKNOWN = "未知的服务器函数"

# Calls whose name comes from data the scan cannot follow.
LISTED = {
    # The boards' functions: the board table, or the popup's data.
    "src/Layer/RankLayer/RankLayer.cpp": ["TopZhanLi", "TopZhanShi", "TopLieRen", "TopFaShi", "TopJueDouShi", "TopClub", "TopCup"],
}

IDENT = re.compile(r"[A-Za-z_]\w*$")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def strip_comments(text):
    """The text with its comments blanked (strings and positions kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments(text, open_paren):
    """The top-level arguments of the call whose '(' is at open_paren, and the index after its ')'."""
    args, depth, start, i = [], 0, open_paren + 1, open_paren + 1
    while i < len(text):
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append(text[start:i].strip())
                return args, i + 1
            depth -= 1
        elif c == "<" and depth == 0 and re.search(r"function\s*$", text[start:i]):
            depth += 1  # std::function<void(...)> in a parameter list
        elif c == ">" and depth > 0 and re.search(r"function\s*<", text[start:i]):
            depth -= 1
        elif c == "," and depth == 0:
            args.append(text[start:i].strip())
            start = i + 1
        i += 1
    return args, i


def is_declaration(arg):
    """A parameter declaration ("const std::string& func") rather than an argument."""
    arg = arg.split("=")[0].strip()
    return bool(re.match(r"^(const\s+)?[\w:<>]+(\s*[&*]+\s*|\s+)\w+$", arg)) and not re.match(r"^\w+$", arg)


def param_name(decl):
    m = re.search(r"(\w+)\s*$", decl.split("=")[0].strip())
    return m.group(1) if m else ""


class Source:
    def __init__(self, path):
        self.path = path
        self.rel = os.path.relpath(path, ROOT)
        with open(path, encoding="utf-8") as f:
            self.text = strip_comments(f.read())
        self.functions = []  # (start, qualified, name, params, body start)
        for m in re.finditer(r"^(?!namespace|using|struct|class|enum|template|#|return|typedef)[A-Za-z][^;{}()\n]*?\b((?:\w+::)*)(\w+)\s*\(",
                             self.text, re.M):
            args, after = arguments(self.text, m.end() - 1)
            tail = re.match(r"\s*(const\s*)?(noexcept\s*)?(override\s*)?(->\s*[\w:<>]+\s*)?([{:])", self.text[after:])
            if tail:
                self.functions.append((m.start(), bool(m.group(1)), m.group(2), [param_name(a) for a in args], after))

    def enclosing(self, pos):
        found = None
        for f in self.functions:
            if f[0] <= pos:
                found = f
        return found

    def body(self, function):
        """The text of a function from its header to the next function."""
        later = [f[0] for f in self.functions if f[0] > function[0]]
        return self.text[function[4]:later[0] if later else len(self.text)]


def returned_names(source, name):
    for f in source.functions:
        if f[2] == name:
            return set(LITERAL.findall(" ".join(re.findall(r"\breturn\s+([^;]*);", source.body(f)))))
    return None


class Scan:
    def __init__(self, sources):
        self.sources = sources
        self.names = set()
        self.unresolved = []

    def resolve(self, source, pos, expr, depth=0):
        """The names an expression at pos can hold; None when it cannot be followed."""
        literals = LITERAL.findall(expr)
        if literals:
            return set(literals)
        expr = re.sub(r"^std::string\((.*)\)$", r"\1", expr.strip())
        if not IDENT.match(expr) or depth > 5:
            return None
        function = source.enclosing(pos)
        if function and expr in function[3]:
            return self.through_callers(source, function, function[3].index(expr), depth)
        scopes = ([source.body(function)] if function else []) + [source.text]
        for scope in scopes:
            names = set()
            for m in re.finditer(r"\b%s\s*=(?!=)\s*([^;]*);" % re.escape(expr), scope):
                rhs = m.group(1).strip()
                call = re.match(r"^(\w+)\s*\(.*\)$", rhs, re.S)
                if call:
                    returned = returned_names(source, call.group(1))
                    if returned is None:
                        return None
                    names |= returned
                elif "(" in rhs.split("?")[-1]:
                    return None
                else:
                    names |= set(LITERAL.findall(rhs))
            if names:
                return names
        return None

    def through_callers(self, source, function, index, depth):
        _, qualified, name, _, _ = function
        names = set()
        for other in (self.sources if qualified else [source]):
            for m in re.finditer(r"(?<![\w:])%s\s*\(" % re.escape(name), other.text):
                if not qualified and re.search(r"(\.|->)\s*$", other.text[:m.start()]):
                    continue  # a method of the same name
                args, _ = arguments(other.text, m.end() - 1)
                if index >= len(args) or is_declaration(args[index]) or not args[index]:
                    continue
                found = self.resolve(other, m.start(), args[index], depth + 1)
                if found is None:
                    self.unresolved.append((other.rel, args[index]))
                else:
                    names |= found
        return names

    def run(self):
        for source in self.sources:
            for m in re.finditer(r"(?<![\w:&])ZUVOCall(\s+\w+)?\s*\(", source.text):
                args, _ = arguments(source.text, m.end() - 1)
                if not args or not args[0] or is_declaration(args[0]):
                    continue
                found = self.resolve(source, m.start(), args[0])
                if found is None:
                    if source.rel in LISTED:
                        found = set(LISTED[source.rel])
                    else:
                        self.unresolved.append((source.rel, args[0]))
                        continue
                self.names |= found


def sources():
    out = []
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                out.append(Source(os.path.join(folder, name)))
    return out


def start_servers(program):
    proc = subprocess.Popen([program, "--game-port", "0", "--chat-port", "0"], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    url = None
    for line in proc.stdout:
        if line.startswith("game server: "):
            url = line.split(": ", 1)[1].strip()
        if line.startswith("game port"):
            break
    if not url:
        proc.kill()
        raise SystemExit("the local servers did not start")
    return proc, url


def ask(url, func):
    fields = {"cmd": "c", "func": func, "param": "[]", "uid": "10001", "uidkey": "local-key-10001", "ver": "1"}
    body = "&".join("%s=%s" % (k, urllib.parse.quote(v, safe="")) for k, v in sorted(fields.items()))
    request = urllib.request.Request(url + "json-gateway.php", data=body.encode(), method="POST",
                                     headers={"Content-Type": "application/x-www-form-urlencoded"})
    with urllib.request.urlopen(request, timeout=10) as reply:
        return reply.read().decode("utf-8")


def main():
    failures = 0
    every = sources()
    scan = Scan(every)
    scan.run()
    for rel, expr in sorted(set(scan.unresolved)):
        print("%s: a call whose name the scan cannot follow (%s); list its names" % (rel, expr))
        failures += 1
    texts = {s.rel: s.text for s in every}
    for rel, names in LISTED.items():
        for name in names:
            if '"%s"' % name not in texts.get(rel, ""):
                print("%s no longer names %s" % (rel, name))
                failures += 1
    proc, url = start_servers(sys.argv[1])
    try:
        for func in sorted(scan.names):
            text = ask(url, func)
            try:
                reply = json.loads(text)
            except ValueError:
                reply = None
            if reply is None or UNKNOWN in text:
                print("%s: %s" % (func, text[:200]))
                failures += 1
    finally:
        proc.terminate()
        proc.wait()
    print("%d functions the client sends, %d failures" % (len(scan.names), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
