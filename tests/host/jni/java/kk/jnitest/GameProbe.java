package kk.jnitest;

/**
 * The test-only window into the game library: a headless main thread stepped from the test's
 * own main thread, the events it dispatched, the store, and the game's outbound calls. Text
 * crosses as UTF-8 bytes so that the library's own string conversion is what is tested.
 */
final class GameProbe {
    private GameProbe() {}

    /** A running scene and a store kept in dataDir; every event of the bridge is recorded. */
    static native void start(String dataDir);

    static native void stop();

    /** Frames of 1/60 s; work posted to the main thread runs at the start of the next one. */
    static native void stepFrames(int frames);

    /** The events dispatched since the last call, in order. */
    static native String[] takeEvents();

    /** The store's values as "key=value" lines, in memory or as a fresh load from disk. */
    static native byte[] storeDump(boolean onDisk);

    static native void setBoolAndFlush(String key, boolean value);

    static native void setStringAndFlush(String key, byte[] utf8);

    static native void openShare(byte[] imagePath, byte[] text);

    static native boolean checkSharePermission();

    static native void grantPermission();

    static native void openReview();

    static native void sendAnalyticsScreen(byte[] screenName);

    /** openReview from a thread the Java VM has never seen. */
    static native void openReviewFromNativeThread();
}
