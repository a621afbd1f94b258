package android.content;

import java.io.File;

public abstract class Context {
    public abstract String getPackageName();

    public abstract File getCacheDir();

    public abstract ContentResolver getContentResolver();

    public abstract void startActivity(Intent intent);

    public int checkSelfPermission(String permission) { return 0; }
}
