package kk.jnitest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.Map;

import kk.jnitest.StoreStandIn.Acknowledgement;
import kk.jnitest.StoreStandIn.Payment;

import static kk.jnitest.Checks.changes;
import static kk.jnitest.Checks.check;
import static kk.jnitest.Checks.checkEquals;
import static kk.jnitest.Checks.events;
import static kk.jnitest.Checks.expectCalls;
import static kk.jnitest.Checks.fromHostThread;
import static kk.jnitest.Checks.parseStore;
import static kk.jnitest.Checks.store;

/**
 * The game's services through the library's JNI side, on a real Java VM beside stand-ins of
 * the app's service classes: purchases taken once per token across restarts and acknowledged
 * only once their grant is on disk, the refusals, the rewarded-video kit's reports reaching the
 * game while its drawing loop is stopped, and the banner calls. Exits 0 when every check passed.
 *
 * <p>System properties: kk.purchaseService, kk.movieReward (the stand-ins' class names), and
 * kk.storeProductKubi, kk.storeProductCooler (the store products behind the game's packs).
 */
public final class ServicesTest {
    private static final String APP_ID = "0123456789abcdef01234567";
    private static final String HEADS_PACK = "d:10000000.000000";

    private ServicesTest() {}

    public static void main(String[] args) throws Exception {
        System.loadLibrary("kubikatana_jni_probe");
        // Initialised, the stand-ins hand their natives over.
        Class.forName(System.getProperty("kk.purchaseService"));
        Class.forName(System.getProperty("kk.movieReward"));

        Path dataDir = Files.createTempDirectory("kk-jni-services-");
        try {
            purchases(dataDir.toString());
            videos(dataDir.toString());
            banners(dataDir.toString());
        } finally {
            try (var files = Files.walk(dataDir)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        System.exit(Checks.finish());
    }

    // --- purchases --------------------------------------------------------------------

    private static void launch(String dataDir) {
        GameProbe.start(dataDir);
        GameProbe.launchPurchases();
    }

    private static void restart(String dataDir) {
        GameProbe.stop();
        launch(dataDir);
    }

    private static void purchases(String dataDir) throws Exception {
        String kubi = System.getProperty("kk.storeProductKubi");
        String cooler = System.getProperty("kk.storeProductCooler");
        launch(dataDir);
        expectCalls("the store is initialised at launch", "purchase.initialize()");

        // Bought and paid: the store answers from its own thread.
        GameProbe.buy("kubi");
        expectCalls("the pack is asked for by its store product", "purchase.purchase(" + kubi + ")");
        Map<String, String> before = store(true);
        Payment heads = new Payment(kubi, "GPA.1234-5678-9012-34567");
        StoreStandIn.pay(heads);
        checkEquals(Map.of(), changes(before, store(true)), "nothing is granted before the next frame");
        GameProbe.stepFrames(1);
        List<Acknowledgement> acknowledged = StoreStandIn.takeAcknowledgements();
        checkEquals(1, acknowledged.size(), "the payment is acknowledged once");
        if (acknowledged.size() == 1) {
            checkEquals(heads.token(), acknowledged.get(0).token(), "the payment's token is acknowledged");
            Map<String, String> disk = parseStore(acknowledged.get(0).storeOnDisk());
            checkEquals(HEADS_PACK, disk.get(SavedNames.Keys.money),
                    "the heads are on disk when the acknowledgement comes");
            checkEquals("b:false", disk.get(SavedNames.Keys.purchase_kubi),
                    "the pack is no longer to grant when the acknowledgement comes");
            check(String.valueOf(disk.get(SavedNames.Keys.purchase_tokens)).contains(heads.token()),
                    "the token is kept on disk when the acknowledgement comes");
        }
        check(!GameProbe.isAwaited("kubi"), "the request has its answer");
        expectCalls("acknowledged to the store", "purchase.acknowledge(" + heads.token() + ")");

        // The acknowledgement is lost: the store delivers the payment again at the next start.
        StoreStandIn.forgetAcknowledgement(heads);
        restart(dataDir);
        GameProbe.stepFrames(1);
        checkEquals(HEADS_PACK, store(true).get(SavedNames.Keys.money),
                "a payment delivered again is not granted again");
        expectCalls("delivered again: only acknowledged again", "purchase.initialize()",
                "purchase.acknowledge(" + heads.token() + ")");
        StoreStandIn.takeAcknowledgements();

        // Paid, and the process ends before the answer reaches the main thread.
        Payment elixirs = new Payment(cooler, "GPA.2222-3333");
        before = store(true);
        StoreStandIn.pay(elixirs);
        restart(dataDir);
        checkEquals(Map.of(), changes(before, store(true)), "an answer the process never took changes nothing");
        GameProbe.stepFrames(1);
        acknowledged = StoreStandIn.takeAcknowledgements();
        checkEquals(1, acknowledged.size(), "the payment delivered after the restart is acknowledged");
        if (acknowledged.size() == 1) {
            Map<String, String> disk = parseStore(acknowledged.get(0).storeOnDisk());
            checkEquals("i:5", disk.get(SavedNames.Keys.cooler_num),
                    "the elixirs are on disk when the acknowledgement comes");
            checkEquals("b:false", disk.get(SavedNames.Keys.purchase_cooler),
                    "the elixir pack is no longer to grant");
        }
        expectCalls("granted after the restart", "purchase.initialize()",
                "purchase.acknowledge(" + elixirs.token() + ")");
        restart(dataDir);
        GameProbe.stepFrames(1);
        expectCalls("nothing is delivered again once acknowledged", "purchase.initialize()");

        // Successes the game refuses: nothing granted, nothing acknowledged.
        record Refused(String what, String storeProductId, String token) {}
        for (Refused refused : List.of(new Refused("an unknown product", "gems.unknown", "GPA.7777"),
                new Refused("no token", kubi, null), new Refused("an empty token", cooler, ""))) {
            before = store(true);
            StoreStandIn.fromStoreThread(
                    () -> ServiceNatives.purchases.succeeded(refused.storeProductId(), refused.token()));
            GameProbe.stepFrames(1);
            checkEquals(Map.of(), changes(before, store(true)), refused.what() + ": nothing granted");
            expectCalls(refused.what() + ": nothing acknowledged");
        }

        // A failure and a cancellation answer their request and grant nothing.
        record Unpaid(String product, Runnable answer) {}
        for (Unpaid unpaid : List.of(
                new Unpaid("kubi", () -> ServiceNatives.purchases.failed(kubi, "declined")),
                new Unpaid("cooler", () -> ServiceNatives.purchases.cancelled(cooler)))) {
            GameProbe.buy(unpaid.product());
            HostCalls.take();
            before = store(true);
            StoreStandIn.fromStoreThread(unpaid.answer());
            check(GameProbe.isAwaited(unpaid.product()), unpaid.product() + ": awaited until the next frame");
            GameProbe.stepFrames(1);
            check(!GameProbe.isAwaited(unpaid.product()), unpaid.product() + ": the request has its answer");
            checkEquals(Map.of(), changes(before, store(true)), unpaid.product() + ": nothing granted");
        }
        expectCalls("no call after the unpaid answers");
        GameProbe.stop();
    }

    // --- rewarded videos --------------------------------------------------------------

    private static void videos(String dataDir) throws Exception {
        GameProbe.start(dataDir);
        GameProbe.takeEvents();
        GameProbe.initializeVideos(APP_ID);
        expectCalls("the kit starts with the app id", "video.initializeWithAppID(" + APP_ID + ")");

        ServiceNatives.videos.setPrepared(true);
        GameProbe.listenToVideos(APP_ID);
        expectCalls("registering asks whether a video is ready", "video.isPrepared(" + APP_ID + ")");
        checkEquals(List.of("video.prepareSuccess(" + APP_ID + ")"), events(),
                "a listener registered while a video is ready hears so at once");
        check(GameProbe.isVideoPrepared(APP_ID), "isPrepared answers the kit's true");
        ServiceNatives.videos.setPrepared(false);
        check(!GameProbe.isVideoPrepared(APP_ID), "isPrepared answers the kit's false");
        HostCalls.take();
        GameProbe.playVideo(APP_ID);
        expectCalls("play", "video.play(" + APP_ID + ")");

        record Report(String name, Runnable call, String heard, boolean drawingAfter) {}
        List<Report> watched = List.of(
                new Report("startPlaying", () -> ServiceNatives.videos.startPlaying(APP_ID, "TestNetwork"),
                        "video.startPlaying(" + APP_ID + "|TestNetwork)", false),
                new Report("finishedPlaying", () -> ServiceNatives.videos.finishedPlaying(APP_ID),
                        "video.finishedPlaying(" + APP_ID + ")", true),
                new Report("adClose", () -> ServiceNatives.videos.adClose(APP_ID),
                        "video.adClose(" + APP_ID + ")", true),
                new Report("startPlaying again", () -> ServiceNatives.videos.startPlaying(APP_ID, "TestNetwork"),
                        "video.startPlaying(" + APP_ID + "|TestNetwork)", false),
                new Report("failedPlaying", () -> ServiceNatives.videos.failedPlaying(APP_ID),
                        "video.failedPlaying(" + APP_ID + ")", true),
                new Report("prepareSuccess", () -> ServiceNatives.videos.prepareSuccess(APP_ID),
                        "video.prepareSuccess(" + APP_ID + ")", true));
        for (Report report : watched) {
            boolean drawingBefore = GameProbe.isDrawing();
            fromHostThread(report.call());
            checkEquals(List.of(), events(), report.name() + ": not heard before the next frame");
            GameProbe.stepFrames(1);
            checkEquals(List.of(report.heard()), events(),
                    report.name() + " (drawing loop " + (drawingBefore ? "running" : "stopped")
                            + "): heard at the next frame");
            checkEquals(report.drawingAfter(), GameProbe.isDrawing(), report.name() + ": drawing loop after");
        }

        String otherApp = "fedcba9876543210fedcba98";
        fromHostThread(() -> ServiceNatives.videos.adClose(otherApp));
        GameProbe.stepFrames(1);
        checkEquals(List.of(), events(), "a report for another app id reaches no listener");
        expectCalls("the reports call nothing back");
        GameProbe.stop();
    }

    // --- banners ----------------------------------------------------------------------

    private static void banners(String dataDir) {
        GameProbe.start(dataDir);
        GameProbe.launchBanners("home");
        expectCalls("launch: initialise, then pre-load the placement", "banner.initialize()",
                "banner.cache(home)");
        GameProbe.showBanner("home");
        expectCalls("show the placement", "banner.show(home)");
        // The app's classes are beyond the system class loader that such a thread sees.
        GameProbe.showBannerFromNativeThread("home");
        expectCalls("show from a native thread", "banner.show(home)");
        GameProbe.stop();
    }
}
