package com.tavrilon.lumbrake.services;

import android.util.Log;

/**
 * The banner service's Java side. No ad network is linked into this app, so
 * no banner is ever shown and every call does nothing; an ad network's SDK
 * would be driven from these three methods.
 */
public final class BannerBridge {
    private static final String TAG = "BannerBridge";

    private BannerBridge() {}

    public static void initialize() {
        Log.i(TAG, "no ad network is configured: banners stay hidden");
    }

    public static void cache(String placement) {}

    public static void show(String placement) {}
}
