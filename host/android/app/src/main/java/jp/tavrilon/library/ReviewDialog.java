package jp.tavrilon.library;

import android.app.AlertDialog;
import android.content.DialogInterface;
import android.text.InputFilter;
import android.widget.EditText;

import jp.tavrilon.engine.EngineActivity;

/**
 * The page behind the game's review and bonus-code buttons: the store's review
 * page one tap away, and a field whose code goes to the game, which redeems it.
 */
final class ReviewDialog {
    private static final String TITLE = "评价与特典码";
    private static final String STORE_BUTTON = "打开商店页面";
    private static final String OK_BUTTON = "确定";
    private static final String CANCEL_BUTTON = "取消";
    private static final String PLACEHOLDER = "在此输入特典码";
    private static final String EMPTY_CODE = "请输入特典码。";
    /** As long as the desktop's field takes; the game checks the code itself. */
    private static final int CODE_MAX_LENGTH = 32;

    private ReviewDialog() {}

    static void show(EngineActivity activity) {
        final EditText field = new EditText(activity);
        field.setSingleLine(true);
        field.setHint(PLACEHOLDER);
        field.setFilters(new InputFilter[] {new InputFilter.LengthFilter(CODE_MAX_LENGTH)});

        final AlertDialog dialog = new AlertDialog.Builder(
                        activity, android.R.style.Theme_DeviceDefault_Dialog_Alert)
                .setTitle(TITLE)
                .setView(field)
                .setNeutralButton(STORE_BUTTON, null)
                .setPositiveButton(OK_BUTTON, null)
                .setNegativeButton(CANCEL_BUTTON, null)
                .create();
        // Listeners set after showing keep the dialog open on the store and on
        // an empty code; only OK with a code and Cancel close it.
        dialog.setOnShowListener(shown -> {
            dialog.getButton(DialogInterface.BUTTON_NEUTRAL)
                    .setOnClickListener(view -> StorePage.open(activity));
            dialog.getButton(DialogInterface.BUTTON_POSITIVE).setOnClickListener(view -> {
                final String code = field.getText().toString().trim();
                if (code.isEmpty()) {
                    field.setError(EMPTY_CODE);
                    return;
                }
                dialog.dismiss();
                activity.tokutencode(code);
            });
        });
        dialog.show();
    }
}
