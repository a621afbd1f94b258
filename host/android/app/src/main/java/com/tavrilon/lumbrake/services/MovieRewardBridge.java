package com.tavrilon.lumbrake.services;

import android.util.Log;

/**
 * The rewarded-video kit's Java side. No video network is linked into this
 * app: no video is ever prepared, so the game offers none, and a play that
 * comes anyway fails and closes at once, which grants nothing.
 */
public final class MovieRewardBridge {
    private static final String TAG = "MovieRewardBridge";

    private MovieRewardBridge() {}

    public static void initializeWithAppID(String appId) {
        Log.i(TAG, "no video network is configured: no rewarded video for " + appId);
    }

    public static boolean isPrepared(String appId) {
        return false;
    }

    public static void play(String appId) {
        nativeFailedPlaying(appId);
        nativeAdClose(appId);
    }

    static native void nativePrepareSuccess(String appId);

    static native void nativeStartPlaying(String appId, String adNetworkName);

    static native void nativeFinishedPlaying(String appId);

    static native void nativeFailedPlaying(String appId);

    static native void nativeAdClose(String appId);
}
