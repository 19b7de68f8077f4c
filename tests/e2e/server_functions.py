#!/usr/bin/env python3
"""The bundled game server answers every function the client sends, in forms the client reads.

Collects the server functions named in the client's sources: the names given
to ZUVOCall, followed through the functions that pass a name on (a wrapper's
parameter is looked up at the wrapper's callers) and through the variables a
name is kept in (their assignments, or the texts a function of the same file
returns). A call whose name the scan cannot follow fails, unless the table
below lists its names, and each listed name must still be written in its
file.

Then starts local_servers on the bundled world and sends, as the account
that sent them, the requests the client really sent in the end-to-end runs
(client_requests.json, in the order they were first sent), each function
with the parameters it was sent with; a function no run sends goes once with
"[]" as developer account 1. It fails on a reply naming the function unknown
or not JSON; on a form the server refuses (a refusal that says the
parameters, the general or the piece are wrong where the run was answered);
and on a reply whose shape is not the one the client read in the run: the
payload's inner status, and where it was granted, the kinds of the
payload's elements (a list, an object or one value, and no fewer elements)
two levels down.

usage: server_functions.py LOCAL_SERVERS
       server_functions.py --record CTEST_LOG...   (writes client_requests.json
       from the request lines of the end-to-end runs' output)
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


REQUESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "client_requests.json")
# Refusals that say the request's form is wrong, not the player's state.
FORM_REFUSALS = ("参数错误", "武将不存在", "装备不存在", UNKNOWN)
# Distinct parameters kept per function and account.
KEPT = 3


def post(url, fields):
    body = "&".join("%s=%s" % (k, urllib.parse.quote(v, safe="")) for k, v in sorted(fields.items()))
    request = urllib.request.Request(url + "json-gateway.php", data=body.encode(), method="POST",
                                     headers={"Content-Type": "application/x-www-form-urlencoded"})
    with urllib.request.urlopen(request, timeout=10) as reply:
        return reply.read().decode("utf-8")


def ask(url, func, param="[]", uid="10001", extra=None):
    fields = {"cmd": "c", "func": func, "param": param, "uid": uid, "uidkey": "local-key-" + uid, "ver": "1"}
    fields.update(extra or {})
    return post(url, fields)


def kind(value):
    # Numbers and numeric texts stand for each other in the replies the client reads.
    if isinstance(value, list):
        return "list"
    if isinstance(value, dict):
        return "object"
    return "null" if value is None else "value"


def shape(value, depth=2):
    """The kinds of a value and of its elements, depth levels down."""
    if depth and isinstance(value, list):
        return ["list"] + [shape(v, depth - 1) for v in value[:8]]
    return kind(value)


def fits(seen, wanted):
    """Whether a reply's shape holds what the recorded one held."""
    if isinstance(wanted, list):
        if not isinstance(seen, list) or len(seen) < len(wanted):
            return False
        return all(fits(s, w) for s, w in zip(seen[1:], wanted[1:]))
    if wanted == "null":
        return True
    return (seen[0] if isinstance(seen, list) else seen) == wanted


def inner(reply):
    payload = reply[1] if isinstance(reply, list) and len(reply) > 1 else None
    return payload[0] if isinstance(payload, list) and payload else None


def refusal_text(reply):
    payload = reply[1] if isinstance(reply, list) and len(reply) > 1 else None
    if isinstance(payload, list) and len(payload) > 1 and isinstance(payload[1], str):
        return payload[1]
    if isinstance(reply, list) and len(reply) > 1 and isinstance(reply[1], str):
        return reply[1]
    return ""


def record(logs):
    """The client's requests of the runs' output, in first-sent order, with the replies it read."""
    kept, out, waiting, skipped = {}, [], {}, False
    for path in logs:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                if re.match(r"^\d+/\d+ Testing: ", line):
                    waiting, skipped = {}, False
                    continue
                if line.startswith("Command: "):
                    skipped = "hostile_world" in line  # a world of its own
                    continue
                m = re.match(r"^=(\w+)/(requestData|responseData)=:(.*)$", line.rstrip("\n"))
                if not m or skipped:
                    continue
                func, which, body = m.groups()
                if which == "requestData":
                    fields = dict(urllib.parse.parse_qsl(body, keep_blank_values=True))
                    if fields.get("cmd") != "c" or "******" in [v for k, v in fields.items() if k != "uidkey"]:
                        continue
                    key = (func, fields.get("uid", ""))
                    entry = {"func": func, "uid": fields.get("uid", ""), "param": fields.get("param", "[]")}
                    extra = {k: v for k, v in fields.items() if k not in ("cmd", "func", "param", "uid", "uidkey", "ver")}
                    if extra:
                        entry["fields"] = extra
                    params = kept.setdefault(key, [])
                    if entry["param"] in params or len(params) >= KEPT:
                        waiting.setdefault(func, []).append(None)
                        continue
                    params.append(entry["param"])
                    out.append(entry)
                    waiting.setdefault(func, []).append(entry)
                elif waiting.get(func):
                    entry = waiting[func].pop(0)
                    if entry is not None and "reply" not in entry:
                        try:
                            entry["reply"] = shape(json.loads(body))
                            entry["granted"] = inner(json.loads(body)) == 1
                        except ValueError:
                            pass
    for entry in out:
        entry.setdefault("reply", None)
        entry.setdefault("granted", False)
    with open(REQUESTS, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join(json.dumps(e, ensure_ascii=False, separators=(",", ":")) for e in out) + "\n]\n")
    print("%d requests of %d functions recorded" % (len(out), len({e["func"] for e in out})))
    return 0


def check(url, entry):
    """The faults of one recorded request's reply, as texts."""
    text = ask(url, entry["func"], entry["param"], entry["uid"] or "10001", entry.get("fields"))
    try:
        reply = json.loads(text)
    except ValueError:
        return ["not JSON: " + text[:160]]
    if UNKNOWN in text:
        return ["unknown: " + text[:160]]
    wanted = entry.get("reply")
    if not wanted:
        return []
    faults = []
    if entry.get("granted") and inner(reply) != 1:
        said = refusal_text(reply)
        if any(r in said for r in FORM_REFUSALS):
            faults.append("refused the client's form (%s)" % said)
    elif entry.get("granted") and not fits(shape(reply), wanted):
        faults.append("a reply the client cannot read: %s, the run read %s" % (json.dumps(shape(reply))[:200],
                                                                              json.dumps(wanted)[:200]))
    return faults


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--record":
        return record(sys.argv[2:])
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
    recorded = []
    if os.path.exists(REQUESTS):
        with open(REQUESTS, encoding="utf-8") as f:
            recorded = json.load(f)
    sent = {e["func"] for e in recorded}
    proc, url = start_servers(sys.argv[1])
    try:
        for entry in recorded:
            for fault in check(url, entry):
                print("%s %s as %s: %s" % (entry["func"], entry["param"][:80], entry["uid"], fault))
                failures += 1
        for func in sorted(scan.names - sent):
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
    print("%d functions the client sends, %d with the runs' own parameters (%d requests), %d failures"
          % (len(scan.names), len(scan.names & sent), len(recorded), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
