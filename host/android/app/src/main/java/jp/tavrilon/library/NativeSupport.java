package jp.tavrilon.library;

import android.app.Activity;
import android.util.Log;

import jp.tavrilon.engine.EngineActivity;

/**
 * The support library the game calls: sharing, the store's review page with
 * the bonus-code field, and an analytics hook. The game calls on its own
 * thread; everything that touches the screen moves to the UI thread.
 */
public final class NativeSupport {
    private static final String TAG = "NativeSupport";

    private NativeSupport() {}

    /** Shares the picture at imagePath with text through the system's chooser. */
    public static void openShare(String imagePath, String text) {
        final Activity activity = runningActivity();
        if (activity == null) {
            Log.w(TAG, "openShare without a running activity");
            return;
        }
        activity.runOnUiThread(() -> SharePicture.share(activity, imagePath, text));
    }

    /** Opens the page offering the store's review page and a bonus-code field. */
    public static void openReview() {
        final EngineActivity activity = runningActivity();
        if (activity == null) {
            Log.w(TAG, "openReview without a running activity");
            return;
        }
        activity.runOnUiThread(() -> ReviewDialog.show(activity));
    }

    /** The analytics hook: no analytics service is linked, so the screen is logged. */
    public static void sendAnalyticsScreen(String screenName) {
        Log.i(TAG, "screen " + screenName);
    }

    private static EngineActivity runningActivity() {
        return (EngineActivity) EngineActivity.rtnActivity();
    }

    public static native void onShareResult();

    public static native void onSnsResult();

    public static native void onSnsResultTxt();
}
