package jp.tavrilon.engine;

import android.Manifest;
import android.content.pm.PackageManager;
import android.os.Build;
import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The engine's host activity: SDL's activity running the game library, plus
 * what the game asks of its activity (the running instance, the permission a
 * screenshot share needs) and the two callbacks into the game.
 */
public class EngineActivity extends SDLActivity {
    /** Our own request code; SDL's requests keep theirs and go to SDL. */
    private static final int SHARE_PERMISSION_REQUEST = 0x4b4b;

    private static volatile EngineActivity running;

    /** The libraries SDL loads, in order; the last one holds SDL_main. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "kubikatana"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        running = this;
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        if (running == this) {
            running = null;
        }
        super.onDestroy();
    }

    /** The running activity, or null while none runs. */
    public static Object rtnActivity() {
        return running;
    }

    /** Non-zero while the permission a share needs has still to be asked for. */
    public int checkSharePermission() {
        return holdsSharePermission() ? 0 : 1;
    }

    /** Asks the player for the share permission; on consent the game retries the share. */
    public void grantPermission() {
        runOnUiThread(() -> {
            if (holdsSharePermission()) {
                ongrantcheck();
            } else if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.M) {
                requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE},
                        SHARE_PERMISSION_REQUEST);
            }
        });
    }

    @Override
    public void onRequestPermissionsResult(
            int requestCode, String[] permissions, int[] grantResults) {
        if (requestCode != SHARE_PERMISSION_REQUEST) {
            super.onRequestPermissionsResult(requestCode, permissions, grantResults);
            return;
        }
        // A refusal ends the share; the next tap on the share button asks again.
        if (grantResults.length > 0 && grantResults[0] == PackageManager.PERMISSION_GRANTED) {
            ongrantcheck();
        }
    }

    /** A share keeps a copy of the picture in the gallery: Android 6 to 9 ask for that. */
    private boolean holdsSharePermission() {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.M) {
            return true;  // granted with the installation
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.Q) {
            return true;  // the gallery takes pictures without a permission
        }
        return checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE)
                == PackageManager.PERMISSION_GRANTED;
    }

    /** A bonus code the player typed (the game redeems it). */
    public native void tokutencode(String code);

    /** The player granted the share permission (the game restarts the share). */
    public native void ongrantcheck();
}
