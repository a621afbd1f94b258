package kk.jnitest;

/** The native methods of the host activity, whatever its class path (a build setting). */
public interface HostActivityCalls {
    void tokutencode(String code);

    void ongrantcheck();
}
