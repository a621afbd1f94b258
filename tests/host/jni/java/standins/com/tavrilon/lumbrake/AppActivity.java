package com.tavrilon.lumbrake;

/** Stand-in of the app's own activity: only its native methods. */
public class AppActivity {
    public native void storeresult();

    public native void setbuy();

    public native void unityconversion();

    public native void interclose();

    public native void drawanswer();
}
