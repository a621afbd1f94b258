package android.app;

import android.content.Context;
import android.content.DialogInterface;
import android.view.View;
import android.widget.Button;

public class AlertDialog implements DialogInterface {
    public Button getButton(int whichButton) { return null; }

    public void setOnShowListener(DialogInterface.OnShowListener listener) {}

    public void show() {}

    public void dismiss() {}

    public static class Builder {
        public Builder(Context context, int themeResId) {}

        public Builder setTitle(CharSequence title) { return this; }

        public Builder setView(View view) { return this; }

        public Builder setNeutralButton(CharSequence text, DialogInterface.OnClickListener listener) { return this; }

        public Builder setPositiveButton(CharSequence text, DialogInterface.OnClickListener listener) { return this; }

        public Builder setNegativeButton(CharSequence text, DialogInterface.OnClickListener listener) { return this; }

        public AlertDialog create() { return null; }
    }
}
