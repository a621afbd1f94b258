package kk.jnitest;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The store behind the purchase stand-in: the payments it has not been told to acknowledge
 * (delivered again at every initialize, from a thread of the store's own), and what the saved
 * game on disk held at each acknowledgement.
 */
public final class StoreStandIn {
    /** A payment: its store product and token. */
    public record Payment(String storeProductId, String token) {}

    /** An acknowledgement and the saved game on disk when it came. */
    public record Acknowledgement(String token, String storeOnDisk) {}

    private static final Map<String, Payment> unacknowledged = new LinkedHashMap<>();
    private static final List<Acknowledgement> acknowledgements = new ArrayList<>();

    private StoreStandIn() {}

    /** The player paid: the store answers from its own thread and keeps it until acknowledged. */
    public static void pay(Payment payment) throws InterruptedException {
        synchronized (StoreStandIn.class) {
            unacknowledged.put(payment.token(), payment);
        }
        fromStoreThread(() -> ServiceNatives.purchases.succeeded(payment.storeProductId(),
                payment.token()));
    }

    static synchronized List<Payment> unacknowledged() {
        return new ArrayList<>(unacknowledged.values());
    }

    static synchronized List<Acknowledgement> takeAcknowledgements() {
        List<Acknowledgement> taken = new ArrayList<>(acknowledgements);
        acknowledgements.clear();
        return taken;
    }

    /** The acknowledgement was lost on its way: the store still holds the payment. */
    static synchronized void forgetAcknowledgement(Payment payment) {
        unacknowledged.put(payment.token(), payment);
    }

    public static void deliverUnacknowledged() {
        for (Payment payment : unacknowledged()) {
            try {
                fromStoreThread(() -> ServiceNatives.purchases.succeeded(
                        payment.storeProductId(), payment.token()));
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
    }

    public static void acknowledged(String token) {
        String disk = new String(GameProbe.storeDump(true), StandardCharsets.UTF_8);
        synchronized (StoreStandIn.class) {
            unacknowledged.remove(token);
            acknowledgements.add(new Acknowledgement(token, disk));
        }
    }

    /** Runs a call on a thread of its own, as a store's library does, and waits for it. */
    static void fromStoreThread(Runnable call) throws InterruptedException {
        Thread store = new Thread(call, "store-callback");
        store.start();
        store.join();
    }
}
