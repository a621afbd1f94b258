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

    // --- the services, as the game calls them ---

    /** The late listener hears the purchase service, then the service is initialised. */
    static native void launchPurchases();

    /** The game's product "kubi" or "cooler" asked of the store, as the shop asks. */
    static native void buy(String product);

    static native boolean isAwaited(String product);

    static native void initializeVideos(String appId);

    /** A listener that stops the drawing loop while a video plays, as the game scene does. */
    static native void listenToVideos(String appId);

    static native boolean isVideoPrepared(String appId);

    static native void playVideo(String appId);

    /** Whether the drawing loop runs. */
    static native boolean isDrawing();

    /** Initialises the banner service and pre-loads the placement. */
    static native void launchBanners(String placement);

    static native void showBanner(String placement);

    /** showBanner from a thread the Java VM has never seen. */
    static native void showBannerFromNativeThread(String placement);
}
