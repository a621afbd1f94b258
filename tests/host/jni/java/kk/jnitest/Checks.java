package kk.jnitest;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/** The checks the JVM tests count, and their common ways of looking at the game library. */
final class Checks {
    private static int passed;
    private static int failed;

    private Checks() {}

    /** Prints the closing count; the process's exit code. */
    static int finish() {
        System.out.println(passed + " passed, " + failed + " failed");
        return failed == 0 ? 0 : 1;
    }

    static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    static void checkEquals(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }

    static void expectCalls(String what, String... expected) {
        checkEquals(List.of(expected), HostCalls.take(), what);
    }

    /** Runs a call on a thread of its own, as the host does, and waits for it. */
    static void fromHostThread(Runnable call) throws InterruptedException {
        Thread host = new Thread(call, "host-callback");
        host.start();
        host.join();
    }

    static List<String> events() { return Arrays.asList(GameProbe.takeEvents()); }

    /** The store's values, key to "type:value", in memory or as a fresh load from disk. */
    static Map<String, String> store(boolean onDisk) {
        return parseStore(new String(GameProbe.storeDump(onDisk), StandardCharsets.UTF_8));
    }

    static Map<String, String> parseStore(String dump) {
        Map<String, String> values = new TreeMap<>();
        for (String line : dump.split("\n")) {
            int equals = line.indexOf('=');
            if (equals > 0) values.put(line.substring(0, equals), line.substring(equals + 1));
        }
        return values;
    }

    /** The keys whose value differs in `after`, with their new value ("gone" when removed). */
    static Map<String, String> changes(Map<String, String> before, Map<String, String> after) {
        Map<String, String> changed = new TreeMap<>();
        after.forEach((key, value) -> {
            if (!value.equals(before.get(key))) changed.put(key, value);
        });
        before.keySet().forEach(key -> {
            if (!after.containsKey(key)) changed.put(key, "gone");
        });
        return changed;
    }

    static byte[] utf8(String text) { return text.getBytes(StandardCharsets.UTF_8); }
}
