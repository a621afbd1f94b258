#!/usr/bin/env python3
"""Checks of the Android app project that need no Android SDK.

  java      compiles the app's Java sources against the compile-only stand-ins
            in tests/host/android/stubs, warnings as errors (their natives are
            checked against the JNI library by tests/host/jni)
  files     the manifest and resource XML are well-formed, the generated
            network security config is too, the Gradle build reads the SDL pin
            and the promo host default from the CMake files that set them, and
            the libraries the activity loads are the ones Gradle builds
"""
import argparse
import pathlib
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parents[3]
ANDROID = ROOT / "host/android"
APP = ANDROID / "app"
JAVA_SOURCES = APP / "src/main/java"
STUBS = pathlib.Path(__file__).resolve().parent / "stubs"

failures = []


def fail(message):
    failures.append(message)
    print("FAILED: " + message)


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail(" ".join(str(part) for part in command) + "\n" + result.stdout + result.stderr)
    return result


def check_java(javac, out):
    stub_classes = out / "stubs"
    classes = out / "classes"
    for folder in (stub_classes, classes):
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.rglob("*"):
            if old.is_file():
                old.unlink()
    run([javac, "-nowarn", "-d", stub_classes] + sorted(STUBS.rglob("*.java")))
    if failures:
        return
    run([javac, "-Xlint:all", "-Werror", "--release", "11", "-cp", stub_classes,
         "-d", classes] + sorted(JAVA_SOURCES.rglob("*.java")))


def check_xml(path):
    try:
        ElementTree.parse(path)
    except ElementTree.ParseError as error:
        fail(f"{path.relative_to(ROOT)}: {error}")


def cmake_setting(path, name):
    """What app/build.gradle reads: the value of `set(NAME "value" ...)`."""
    match = re.search(r'(?m)^\s*set\(' + name + r' "([^"]*)"', path.read_text())
    if not match:
        fail(f"{path.relative_to(ROOT)} sets no {name} in the form app/build.gradle reads")
        return ""
    return match.group(1)


def check_files():
    gradle = (APP / "build.gradle").read_text()
    resources = sorted((APP / "src/main/res").rglob("*.xml"))
    for path in [APP / "src/main/AndroidManifest.xml"] + resources:
        check_xml(path)

    # The network security config, as the Gradle task writes it for the
    # default promo host.
    template = re.search(r'setText\("""(.*?)"""', gradle, re.S)
    if not template:
        fail("app/build.gradle writes no network security config")
    else:
        host = cmake_setting(ROOT / "game/platform/CMakeLists.txt", "KK_PROMO_SERVER_HOST")
        text = template.group(1).replace("${promoDomain}", host.rsplit(":", 1)[0])
        generated = pathlib.Path("network_security_config.xml")
        generated.write_text(text)
        check_xml(generated)
        root = ElementTree.fromstring(text.encode())
        if root.find("base-config").get("cleartextTrafficPermitted") != "false":
            fail("the network security config allows cleartext beyond the promo host")

    # SDL's Java classes and the native build take SDL from one pin.
    dependencies = ROOT / "cmake/AndroidDependencies.cmake"
    dependencies_text = dependencies.read_text()
    url = cmake_setting(dependencies, "KK_SDL2_URL")
    sha256 = cmake_setting(dependencies, "KK_SDL2_SHA256")
    if not re.fullmatch(r"https://\S+/SDL2-2\.30\.\d+\.tar\.gz", url):
        fail(f"KK_SDL2_URL is not an SDL 2.30 release archive: {url}")
    if not re.fullmatch(r"[0-9a-f]{64}", sha256):
        fail(f"KK_SDL2_SHA256 is not a SHA-256: {sha256}")
    if 'kk_fetch(SDL2 "${KK_SDL2_URL}" "${KK_SDL2_SHA256}")' not in dependencies_text:
        fail("the native build does not fetch SDL2 from KK_SDL2_URL and KK_SDL2_SHA256")
    for setting in ("KK_SDL2_URL", "KK_SDL2_SHA256"):
        if f"'cmake/AndroidDependencies.cmake', '{setting}'" not in gradle:
            fail(f"app/build.gradle does not read {setting} from cmake/AndroidDependencies.cmake")
    for name, archive, digest in re.findall(
            r'kk_fetch\((\w+)\s+"([^"]+)"\s+"([^"]+)"', dependencies_text):
        pinned = re.fullmatch(r"[0-9a-f]{64}|\$\{\w+\}", digest)
        if not archive.startswith(("https://", "${")) or not pinned:
            fail(f"{name} is not fetched from an https archive with a SHA-256")

    # The libraries SDL's activity loads are the ones the Gradle build makes.
    activity = (JAVA_SOURCES / "jp/tavrilon/engine/EngineActivity.java").read_text()
    loaded = re.search(r"getLibraries\(\)\s*\{\s*return new String\[\] \{([^}]*)\}", activity)
    built = re.search(r"^\s*targets (.*)$", gradle, re.M)
    if not loaded or not built:
        fail("cannot read the loaded libraries or the Gradle targets")
    else:
        loaded_names = set(re.findall(r'"([^"]+)"', loaded.group(1)))
        built_names = set(re.findall(r"'([^']+)'", built.group(1)))
        if loaded_names != built_names:
            fail(f"the activity loads {sorted(loaded_names)}, Gradle builds {sorted(built_names)}")


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("check", choices=["java", "files"])
    parser.add_argument("--javac")
    parser.add_argument("--out", type=pathlib.Path)
    arguments = parser.parse_args()
    if arguments.check == "java":
        check_java(arguments.javac, arguments.out)
    else:
        check_files()
    if failures:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
