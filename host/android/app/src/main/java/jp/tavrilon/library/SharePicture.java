package jp.tavrilon.library;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.ClipData;
import android.content.Intent;
import android.net.Uri;
import android.provider.MediaStore;
import android.util.Log;

import androidx.core.content.FileProvider;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * Hands a screenshot and its text to the app the player picks. The picture is
 * copied into the one cache folder the FileProvider serves, so the game's own
 * files (its saved state beside the picture) are never exposed.
 */
final class SharePicture {
    private static final String TAG = "SharePicture";
    /** The FileProvider's authority, as the manifest declares it. */
    private static final String AUTHORITY_SUFFIX = ".fileprovider";
    /** The cache folder res/xml/share_paths.xml exposes. */
    private static final String SHARE_FOLDER = "share";
    private static final String GALLERY_TITLE = "Kubi Katana";

    private SharePicture() {}

    static void share(Activity activity, String imagePath, String text) {
        if (imagePath == null) {
            Log.w(TAG, "no picture to share");
            return;
        }
        final File shared;
        try {
            shared = copyIntoShareFolder(activity, new File(imagePath));
        } catch (IOException e) {
            Log.w(TAG, "cannot prepare " + imagePath + " for sharing", e);
            return;
        }
        keepInGallery(activity, shared);

        final Uri uri = FileProvider.getUriForFile(
                activity, activity.getPackageName() + AUTHORITY_SUFFIX, shared);
        final Intent send = new Intent(Intent.ACTION_SEND);
        send.setType("image/png");
        send.putExtra(Intent.EXTRA_STREAM, uri);
        send.putExtra(Intent.EXTRA_TEXT, text);
        // The clip carries the read grant through the chooser to the chosen app.
        send.setClipData(ClipData.newRawUri(null, uri));
        send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        try {
            activity.startActivity(Intent.createChooser(send, null));
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "no app can share a picture", e);
        }
    }

    private static File copyIntoShareFolder(Activity activity, File source) throws IOException {
        if (!source.isFile()) {
            throw new IOException("no picture at " + source);
        }
        final File folder = new File(activity.getCacheDir(), SHARE_FOLDER);
        if (!folder.isDirectory() && !folder.mkdirs()) {
            throw new IOException("cannot create " + folder);
        }
        final File target = new File(folder, source.getName());
        try (InputStream in = new FileInputStream(source);
                OutputStream out = new FileOutputStream(target)) {
            final byte[] buffer = new byte[1 << 16];
            int read;
            while ((read = in.read(buffer)) > 0) {
                out.write(buffer, 0, read);
            }
        }
        return target;
    }

    /** A shared screenshot also stays in the gallery; the share goes on without it. */
    private static void keepInGallery(Activity activity, File picture) {
        try {
            MediaStore.Images.Media.insertImage(activity.getContentResolver(),
                    picture.getPath(), GALLERY_TITLE, null);
        } catch (IOException | RuntimeException e) {
            Log.w(TAG, "the gallery did not take " + picture, e);
        }
    }
}
