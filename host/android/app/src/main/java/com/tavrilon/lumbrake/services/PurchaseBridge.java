package com.tavrilon.lumbrake.services;

import android.util.Log;

/**
 * The in-app purchase service's Java side. No store library is linked into
 * this app: every purchase is answered failed with "unavailable" and nothing
 * is granted. A store's billing library would connect in initialize, deliver
 * every purchase not yet acknowledged through nativePurchaseSucceeded, and
 * acknowledge a token only when the game calls acknowledge (after it has
 * stored the grant).
 */
public final class PurchaseBridge {
    private static final String TAG = "PurchaseBridge";
    /** The failure message of every purchase while no store is configured. */
    static final String UNAVAILABLE = "unavailable";

    private PurchaseBridge() {}

    public static void initialize() {
        Log.i(TAG, "no store is configured: purchases answer \"" + UNAVAILABLE + "\"");
    }

    public static void purchase(String storeProductId) {
        nativePurchaseFailed(storeProductId, UNAVAILABLE);
    }

    public static void acknowledge(String token) {
        // The token stays out of the log: it proves a purchase to the store.
        Log.w(TAG, "acknowledge without a store");
    }

    static native void nativePurchaseSucceeded(String storeProductId, String token);

    static native void nativePurchaseFailed(String storeProductId, String message);

    static native void nativePurchaseCancelled(String storeProductId);
}
