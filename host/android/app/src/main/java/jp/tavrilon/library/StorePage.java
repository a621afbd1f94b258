package jp.tavrilon.library;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;

/** The game's page in the store app, or in the browser where no store app is installed. */
final class StorePage {
    private static final String TAG = "StorePage";
    private static final String STORE_APP = "market://details?id=";
    private static final String STORE_WEB = "https://play.google.com/store/apps/details?id=";

    private StorePage() {}

    static void open(Activity activity) {
        final String app = activity.getPackageName();
        if (!view(activity, STORE_APP + app) && !view(activity, STORE_WEB + app)) {
            Log.w(TAG, "neither a store app nor a browser opens the store page");
        }
    }

    private static boolean view(Activity activity, String address) {
        try {
            activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
            return true;
        } catch (ActivityNotFoundException e) {
            return false;
        }
    }
}
