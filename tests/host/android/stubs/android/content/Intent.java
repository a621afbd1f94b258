package android.content;

import android.net.Uri;

public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final int FLAG_GRANT_READ_URI_PERMISSION = 1;

    public Intent(String action) {}

    public Intent(String action, Uri uri) {}

    public static Intent createChooser(Intent target, CharSequence title) { return target; }

    public Intent setType(String type) { return this; }

    public Intent putExtra(String name, android.os.Parcelable value) { return this; }

    public Intent putExtra(String name, String value) { return this; }

    public void setClipData(ClipData clip) {}

    public Intent addFlags(int flags) { return this; }
}
