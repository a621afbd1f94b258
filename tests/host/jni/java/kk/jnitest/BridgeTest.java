package kk.jnitest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

import com.tavrilon.lumbrake.AppActivity;
import jp.tavrilon.library.NativeSupport;

import static kk.jnitest.Checks.changes;
import static kk.jnitest.Checks.check;
import static kk.jnitest.Checks.checkEquals;
import static kk.jnitest.Checks.events;
import static kk.jnitest.Checks.expectCalls;
import static kk.jnitest.Checks.fromHostThread;
import static kk.jnitest.Checks.store;
import static kk.jnitest.Checks.utf8;

/**
 * The game library loaded into a real Java VM beside stand-ins of the host classes: every
 * outbound call must reach its Java method with its arguments, and every native method the
 * host calls must raise its event and write its keys on the game's main thread, at the next
 * frame and not before. Exits 0 when every check passed.
 *
 * <p>System properties: kk.hostActivity, the host activity's class name; and
 * kk.hostActivityHasPermissionCheck, whether that stand-in offers checkSharePermission.
 */
public final class BridgeTest {
    private BridgeTest() {}

    public static void main(String[] args) throws Exception {
        System.loadLibrary("kubikatana_jni_probe");
        boolean hasPermissionCheck =
                Boolean.parseBoolean(System.getProperty("kk.hostActivityHasPermissionCheck"));
        HostActivityCalls activity = (HostActivityCalls) Class.forName(
                System.getProperty("kk.hostActivity")).getMethod("rtnActivity").invoke(null);
        HostCalls.take();

        Path dataDir = Files.createTempDirectory("kk-jni-bridge-");
        try {
            GameProbe.start(dataDir.toString());
            outboundCalls(hasPermissionCheck);
            inboundCalls(activity);
            grantCheckSharesOnceASecondLater(activity);
            GameProbe.stop();
        } finally {
            try (var files = Files.walk(dataDir)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        System.exit(Checks.finish());
    }

    // --- outbound ---------------------------------------------------------------------

    private static void outboundCalls(boolean hasPermissionCheck) {
        String path = "/data/data/com.tavrilon.lumbrake/files/share_sc.png";
        String text = "期待来世！ #Kessarin\niOS→https://example.invalid/ios\n🎁 Android→\n";
        GameProbe.openShare(utf8(path), utf8(text));
        expectCalls("openShare: path first, then the text", "openShare(" + path + "|" + text + ")");

        GameProbe.sendAnalyticsScreen(utf8("GameScene"));
        expectCalls("sendAnalyticsScreen", "sendAnalyticsScreen(GameScene)");

        GameProbe.openReview();
        expectCalls("openReview", "openReview()");

        for (int answer : new int[] {0, 1, -1, 7}) {
            HostCalls.sharePermissionAnswer = answer;
            boolean heard = GameProbe.checkSharePermission();
            String what = "checkSharePermission answering " + answer;
            if (hasPermissionCheck) {
                check(heard == (answer != 0), what + " gives " + heard);
                expectCalls(what, "rtnActivity()", "checkSharePermission(running activity)");
            } else {
                check(!heard, what + " without the method gives false");
                expectCalls(what + " without the method", "rtnActivity()");
            }
        }

        GameProbe.grantPermission();
        expectCalls("grantPermission", "rtnActivity()", "grantPermission(running activity)");

        HostCalls.noRunningActivity = true;
        HostCalls.sharePermissionAnswer = 1;
        check(!GameProbe.checkSharePermission(), "checkSharePermission with no activity is false");
        GameProbe.grantPermission();
        expectCalls("no running activity: nothing called", "rtnActivity()", "rtnActivity()");
        HostCalls.noRunningActivity = false;

        Thread testThread = Thread.currentThread();
        GameProbe.openReviewFromNativeThread();
        expectCalls("openReview from a native thread", "openReview()");
        Thread caller = HostCalls.lastCaller;
        check(caller != testThread, "the native thread was attached as a thread of its own");
        check(caller != null && !caller.isAlive(), "the native thread was detached when it ended");
    }

    // --- inbound ----------------------------------------------------------------------

    private static final class Inbound {
        final String name;
        final Runnable prepare;
        final Runnable call;
        final List<String> events;
        final Map<String, String> changedInMemory;
        final Map<String, String> changedOnDisk;

        Inbound(String name, Runnable prepare, Runnable call, List<String> events,
                Map<String, String> changedInMemory, Map<String, String> changedOnDisk) {
            this.name = name;
            this.prepare = prepare;
            this.call = call;
            this.events = events;
            this.changedInMemory = changedInMemory;
            this.changedOnDisk = changedOnDisk;
        }
    }

    private static void inboundCalls(HostActivityCalls activity) throws Exception {
        AppActivity app = new AppActivity();
        String code = "SUMMER-特典🎁";
        Runnable noPreparation = () -> {};
        Runnable oldCodeUsedUp = () -> {
            GameProbe.setBoolAndFlush(SavedNames.Keys.tokuten_code_flg, false);
            GameProbe.setStringAndFlush(SavedNames.Keys.tokuten_code, utf8("OLD"));
        };
        Runnable videoAskedFor = () -> GameProbe.setBoolAndFlush(SavedNames.Keys.here_check, true);
        Map<String, String> none = Map.of();
        Map<String, String> videoDone = Map.of(SavedNames.Keys.here_check, "b:false");
        Map<String, String> codeWaiting = Map.of(
                SavedNames.Keys.tokuten_code_flg, "b:true", SavedNames.Keys.tokuten_code, "s:" + code);
        Map<String, String> emptyCodeWaiting = Map.of(
                SavedNames.Keys.tokuten_code_flg, "b:true", SavedNames.Keys.tokuten_code, "s:");
        List<String> promo = List.of(SavedNames.Events.tokuten_get);
        List<String> video = List.of(SavedNames.Events.unity_ads_video_completed);

        List<Inbound> cases = new ArrayList<>(List.of(
                new Inbound("tokutencode", noPreparation, () -> activity.tokutencode(code), promo,
                        codeWaiting, codeWaiting),
                new Inbound("tokutencode with an empty code", oldCodeUsedUp,
                        () -> activity.tokutencode(""), promo, emptyCodeWaiting, emptyCodeWaiting),
                new Inbound("tokutencode with no string", oldCodeUsedUp,
                        () -> activity.tokutencode(null), promo, emptyCodeWaiting,
                        emptyCodeWaiting),
                new Inbound("storeresult", noPreparation, app::storeresult,
                        List.of(SavedNames.Events.store_result), none, none),
                new Inbound("setbuy changes only its flag, unflushed", noPreparation, app::setbuy,
                        List.of(), Map.of(SavedNames.Keys.shop_item_buy, "b:true"), none),
                new Inbound("onSnsResult", noPreparation, NativeSupport::onSnsResult,
                        List.of(SavedNames.Events.sns_share_result), none, none),
                new Inbound("onSnsResultTxt", noPreparation, NativeSupport::onSnsResultTxt,
                        List.of(SavedNames.Events.sns_share_result_txt), none, none)));
        Map<String, Runnable> videoResults = new TreeMap<>(Map.of(
                "unityconversion", app::unityconversion,
                "interclose", app::interclose,
                "drawanswer", app::drawanswer,
                "onShareResult", NativeSupport::onShareResult));
        for (Map.Entry<String, Runnable> result : videoResults.entrySet()) {
            cases.add(new Inbound(result.getKey() + " after a video was asked for", videoAskedFor,
                    result.getValue(), video, videoDone, videoDone));
            cases.add(new Inbound(result.getKey() + " when none was asked for", noPreparation,
                    result.getValue(), List.of(), none, none));
        }

        for (Inbound c : cases) {
            c.prepare.run();
            GameProbe.takeEvents();
            Map<String, String> memoryBefore = store(false);
            Map<String, String> diskBefore = store(true);

            fromHostThread(c.call);
            checkEquals(List.of(), events(), c.name + ": no event before the next frame");
            checkEquals(none, changes(memoryBefore, store(false)),
                    c.name + ": no key written before the next frame");

            GameProbe.stepFrames(1);
            checkEquals(c.events, events(), c.name + ": events at the next frame");
            checkEquals(c.changedInMemory, changes(memoryBefore, store(false)),
                    c.name + ": keys written");
            checkEquals(c.changedOnDisk, changes(diskBefore, store(true)),
                    c.name + ": keys flushed");
        }
        checkEquals(List.of(), HostCalls.take(), "no inbound call calls back into the host");
    }

    private static void grantCheckSharesOnceASecondLater(HostActivityCalls activity)
            throws Exception {
        GameProbe.takeEvents();
        Map<String, String> before = store(false);
        fromHostThread(activity::ongrantcheck);
        // The first frame carries the call over before its timers run, so its time counts.
        GameProbe.stepFrames(55);
        checkEquals(List.of(), events(), "ongrantcheck: nothing in the first 0.9 s");
        GameProbe.stepFrames(10);
        checkEquals(List.of(SavedNames.Events.proc_share), events(),
                "ongrantcheck: one proc_share after 1.0 s");
        GameProbe.stepFrames(240);
        checkEquals(List.of(), events(), "ongrantcheck: no second proc_share");
        checkEquals(Map.of(), changes(before, store(false)), "ongrantcheck writes no key");
    }
}
