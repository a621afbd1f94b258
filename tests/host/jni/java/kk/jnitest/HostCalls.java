package kk.jnitest;

import java.util.ArrayList;
import java.util.List;

/** What the stand-ins of the host classes were asked, in order, and how they answer. */
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();

    /** What the host activity's checkSharePermission returns. */
    public static volatile int sharePermissionAnswer = 0;
    /** When set, rtnActivity hands out no activity (the app is not running one). */
    public static volatile boolean noRunningActivity = false;
    /** The thread of the latest call. */
    public static volatile Thread lastCaller;

    private HostCalls() {}

    public static synchronized void record(String method, String... arguments) {
        calls.add(method + "(" + String.join("|", arguments) + ")");
        lastCaller = Thread.currentThread();
    }

    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
