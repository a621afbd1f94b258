package android.widget;

import android.content.Context;
import android.text.Editable;
import android.text.InputFilter;
import android.view.View;

public class TextView extends View {
    public TextView(Context context) {}

    public void setSingleLine(boolean singleLine) {}

    public final void setHint(CharSequence hint) {}

    public void setFilters(InputFilter[] filters) {}

    public void setError(CharSequence error) {}

    public Editable getText() { return null; }
}
