package kk.jnitest;

/**
 * The natives of the service stand-ins, whatever their class paths (build settings): each
 * stand-in hands its natives over here when its class is initialised.
 */
public final class ServiceNatives {
    public interface Purchases {
        void succeeded(String storeProductId, String token);

        void failed(String storeProductId, String message);

        void cancelled(String storeProductId);
    }

    public interface Videos {
        void prepareSuccess(String appId);

        void startPlaying(String appId, String adNetworkName);

        void finishedPlaying(String appId);

        void failedPlaying(String appId);

        void adClose(String appId);

        /** What the kit's isPrepared answers from now on. */
        void setPrepared(boolean answer);
    }

    public static volatile Purchases purchases;
    public static volatile Videos videos;

    private ServiceNatives() {}
}
