package jp.tavrilon.library;

import kk.jnitest.HostCalls;

/** Stand-in of the maker's support library. */
public final class NativeSupport {
    private NativeSupport() {}

    public static void openShare(String imagePath, String text) {
        HostCalls.record("openShare", imagePath, text);
    }

    public static void openReview() { HostCalls.record("openReview"); }

    public static void sendAnalyticsScreen(String screenName) {
        HostCalls.record("sendAnalyticsScreen", screenName);
    }

    public static native void onShareResult();

    public static native void onSnsResult();

    public static native void onSnsResultTxt();
}
