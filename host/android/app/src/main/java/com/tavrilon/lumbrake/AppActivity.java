package com.tavrilon.lumbrake;

import jp.tavrilon.engine.EngineActivity;

/**
 * The app's launcher activity. Its native methods are the entry points the
 * app's store, video and drawing kits report through; this build links none
 * of those kits, so nothing here calls them yet.
 */
public class AppActivity extends EngineActivity {
    public native void storeresult();

    public native void setbuy();

    public native void unityconversion();

    public native void interclose();

    public native void drawanswer();
}
