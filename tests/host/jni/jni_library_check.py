#!/usr/bin/env python3
"""Checks of the built JNI library against what its Java side and its export rule expect.

  natives LIBRARY JAVA_DIR...   the natives the Java sources declare are exactly the library's
                                exported Java_* functions, both ways; their JNI names are
                                computed from the sources and, where javac compiles the
                                declarations, taken from `javac -h`
  exports LIBRARY NAME...       the library exports nothing but the NAMEs and Java_* functions
  stand-ins LIBRARY ARCHIVE...  no symbol of a desktop stand-in is inside the library: none
                                named like one, none defined by the ARCHIVEs (the stand-ins'
                                static libraries)

Exits 0 when the check passes, 77 when it cannot run here (said why), 1 otherwise.
"""

import os
import re
import subprocess
import sys
import tempfile

SKIP = 77

# --- symbols ---------------------------------------------------------------------------


def defined_symbols(path, dynamic, demangle=False):
    """(type, name) of the symbols a file defines: its exports, or its whole symbol table."""
    command = ["nm", "--defined-only"]
    if dynamic:
        command.append("-D")
    if demangle:
        command.append("-C")
    out = subprocess.run(command + [path], check=True, capture_output=True, text=True).stdout
    symbols = []
    for line in out.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3:
            symbols.append((parts[1], parts[2]))
    return symbols


def exported(library):
    return sorted({name for _, name in defined_symbols(library, dynamic=True)})


# --- Java declarations -----------------------------------------------------------------

JAVA_TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|[{}]|[^{}"\'/]+|/',
    re.S)
TYPE_START = re.compile(r'\b(?:class|interface|enum|record)\s+([A-Za-z_$][\w$]*)')
NATIVE = re.compile(
    r'((?:\b(?:public|protected|private|static|final|synchronized|native)\s+)*)\bnative\s+'
    r'((?:\b(?:public|protected|private|static|final|synchronized)\s+)*)'
    r'([\w.$<>\[\]]+)\s+([A-Za-z_$][\w$]*)\s*\(([^)]*)\)\s*;')


class Native:
    def __init__(self, package, classes, name, result, parameters, static, source):
        self.package = package
        self.classes = classes  # outermost first
        self.name = name
        self.result = result
        self.parameters = parameters  # list of (type, name)
        self.static = static
        self.source = source

    def binary_class(self):
        """The class's binary name with slashes: pkg/Outer$Inner."""
        prefix = self.package.replace(".", "/") + "/" if self.package else ""
        return prefix + "$".join(self.classes)


def declared_natives(path):
    text = open(path, encoding="utf-8").read()
    package = ""
    found = re.search(r'^\s*package\s+([\w.]+)\s*;', re.sub(r'/\*.*?\*/|//[^\n]*', '', text, flags=re.S), re.M)
    if found:
        package = found.group(1)
    natives = []
    # Walks the source's code (comments and literals dropped), keeping the type each brace opens.
    stack = []  # (type name or None)
    pending_type = None
    code = ""
    for token in JAVA_TOKEN.findall(text):
        if token.startswith("//") or token.startswith("/*") or token[0] in "\"'":
            code += " "
            continue
        if token == "{":
            scan(code, package, stack, natives, path)
            declared = TYPE_START.findall(code)
            stack.append(declared[-1] if declared else None)
            code = ""
        elif token == "}":
            scan(code, package, stack, natives, path)
            if stack:
                stack.pop()
            code = ""
        else:
            code += token
    return natives


def scan(code, package, stack, natives, path):
    classes = [name for name in stack if name]
    if not classes or stack[-1] is None:
        return  # inside a method body or outside any type
    for match in NATIVE.finditer(code):
        modifiers = (match.group(1) + " " + match.group(2)).split()
        parameters = []
        for parameter in filter(None, (p.strip() for p in match.group(5).split(","))):
            words = parameter.replace("final ", "").split()
            parameters.append((" ".join(words[:-1]), words[-1]))
        natives.append(Native(package, classes, match.group(4), match.group(3), parameters,
                              "static" in modifiers, path))


def mangle(text):
    out = []
    for c in text:
        if c == "/":
            out.append("_")
        elif c == "_":
            out.append("_1")
        elif c == ";":
            out.append("_2")
        elif c == "[":
            out.append("_3")
        elif c.isascii() and c.isalnum():
            out.append(c)
        else:
            out.append("_0%04x" % ord(c))
    return "".join(out)


def jni_name(native):
    return "Java_" + mangle(native.binary_class()) + "_" + mangle(native.name)


def java_files(folders):
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if name.endswith(".java"):
                    yield os.path.join(root, name)


# Types a declaration-only copy of a class can use without the rest of the app.
PLAIN_TYPES = {"void", "boolean", "byte", "char", "short", "int", "long", "float", "double",
               "String", "Object", "java.lang.String", "java.lang.Object"}


def plain(type_name):
    return type_name.replace("[]", "") in PLAIN_TYPES


def javac_names(natives, javac):
    """The JNI names `javac -h` gives the declarations, or None where javac cannot serve."""
    if not javac or not natives or not all(
            plain(n.result) and all(plain(t) for t, _ in n.parameters) for n in natives):
        return None
    by_class = {}
    for native in natives:
        by_class.setdefault((native.package, tuple(native.classes)), []).append(native)
    with tempfile.TemporaryDirectory() as work:
        # A declaration-only copy of each outer class, its nested classes inside it, so that
        # javac needs nothing of the app's libraries.
        bodies = {}
        for (package, classes), members in sorted(by_class.items()):
            body = ""
            for native in members:
                parameters = ", ".join(t + " " + n for t, n in native.parameters)
                body += "    public %snative %s %s(%s);\n" % (
                    "static " if native.static else "", native.result, native.name, parameters)
            for inner in reversed(classes[1:]):
                body = "public static class %s {\n%s}\n" % (inner, body)
            bodies.setdefault((package, classes[0]), []).append(body)
        files = []
        for (package, outer), parts in bodies.items():
            folder = os.path.join(work, "src", *package.split("."))
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, outer + ".java")
            with open(path, "w", encoding="utf-8") as out:
                if package:
                    out.write("package %s;\n" % package)
                out.write("public class %s {\n%s}\n" % (outer, "".join(parts)))
            files.append(path)
        headers = os.path.join(work, "headers")
        done = subprocess.run([javac, "-h", headers, "-d", os.path.join(work, "classes")] + files,
                              capture_output=True, text=True)
        if done.returncode != 0:
            print("javac could not compile the declarations:\n" + done.stderr)
            return None
        names = set()
        for name in os.listdir(headers):
            text = open(os.path.join(headers, name), encoding="utf-8").read()
            names.update(re.findall(r'JNICALL\s+(Java_\w+)', text))
        return names


def check_natives(library, folders, javac):
    present = [f for f in folders if os.path.isdir(f)]
    if not present:
        print("SKIPPED: no Java sources here (%s): nothing to compare the library's natives with"
              % ", ".join(folders))
        return SKIP
    natives = [n for path in java_files(present) for n in declared_natives(path)]
    if not natives:
        print("FAILED: the Java sources in %s declare no native method" % ", ".join(present))
        return 1
    problems = []
    counts = {}
    for native in natives:
        key = (native.binary_class(), native.name)
        counts[key] = counts.get(key, 0) + 1
    for (cls, name), count in counts.items():
        if count > 1:
            problems.append("%s.%s is overloaded: its natives need long JNI names" % (cls, name))
    computed = {jni_name(n): n for n in natives}
    from_javac = javac_names(natives, javac)
    if from_javac is not None and from_javac != set(computed):
        problems.append("javac -h names %s, the scan computed %s" % (
            sorted(from_javac ^ set(computed)), "their counterparts"))
    exports = {name for name in exported(library) if name.startswith("Java_")}
    for name in sorted(set(computed) - exports):
        n = computed[name]
        problems.append("%s declares native %s, but the library has no %s" % (n.source, n.name, name))
    for name in sorted(exports - set(computed)):
        problems.append("the library exports %s, which no Java source declares" % name)
    print("%d natives declared in %s; %s" % (len(computed), ", ".join(present),
          "names checked with javac -h" if from_javac is not None else "names computed from the sources"))
    for name in sorted(computed):
        print("  " + name)
    for problem in problems:
        print("FAILED: " + problem)
    return 1 if problems else 0


def check_exports(library, allowed):
    names = exported(library)
    print("%s exports %d symbols:" % (os.path.basename(library), len(names)))
    for name in names:
        print("  " + name)
    unexpected = [n for n in names if n not in allowed and not n.startswith("Java_")]
    missing = [n for n in allowed if n not in names]
    for name in unexpected:
        print("FAILED: %s is exported; only %s and Java_* may be" % (name, ", ".join(allowed)))
    for name in missing:
        print("FAILED: %s is not exported" % name)
    return 1 if unexpected or missing else 0


# Names only the desktop's stand-ins have: its sandbox store, simulated video, banner strip,
# share and review panels, save transfer panel and developer start.
DESKTOP_NAMES = re.compile(
    r'\b(?:Desktop\w*|\w*Sandbox\w*|SimulatedVideo\w*|SaveTransferPanel|SaveCodeCommand|'
    r'DeveloperStart|DeveloperOptions|PanelParts)\b')
STRONG = set("TDBR")


def check_stand_ins(library, archives):
    inside = defined_symbols(library, dynamic=False, demangle=True)
    problems = sorted({name for _, name in inside if DESKTOP_NAMES.search(name)})
    # Whatever the stand-ins' own code defines (not the templates and inline
    # functions any code may instantiate) must not be in the library.
    raw_inside = {name for _, name in defined_symbols(library, dynamic=False)}
    for archive in archives:
        if not os.path.exists(archive):
            print("FAILED: no archive %s" % archive)
            return 1
        own = {name for kind, name in defined_symbols(archive, dynamic=False) if kind in STRONG}
        problems += sorted(own & raw_inside)
    print("%d symbols in %s looked at" % (len(inside), os.path.basename(library)))
    for name in problems:
        print("FAILED: a desktop stand-in's symbol is inside: " + name)
    return 1 if problems else 0


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    what, library, rest = argv[1], argv[2], argv[3:]
    if what == "natives":
        return check_natives(library, rest, os.environ.get("KK_JAVAC"))
    if what == "exports":
        return check_exports(library, rest)
    if what == "stand-ins":
        return check_stand_ins(library, rest)
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
