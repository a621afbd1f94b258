// The share button on the real battlefield, drawn headless: the picture it
// saves (read back from the file and compared with the screen and the
// banner), what the host is handed, the sound, and the permission notice of
// a host that must ask first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/io/FileUtils.h"
#include "game/platform/ShareScreenshot.h"
#include "host/desktop/services/DesktopNativeHost.h"
#include "host/desktop/services/DesktopNotice.h"
#include "game/platform/HostInbound.h"
#include "game/platform/NativeSupport.h"
#include "tests/game/battle/FieldFixture.h"

namespace kk::testing {
namespace {

namespace fs = std::filesystem;

// What the scene asked of its host, kept beyond the host's own life.
struct HostLog {
    bool mustAsk = false;  // the answer to checkSharePermission
    int permissionChecks = 0;
    int grants = 0;
    std::vector<std::pair<std::string, std::string>> shares;  // path, text
};

class RecordingHost : public NativeHost {
public:
    explicit RecordingHost(std::shared_ptr<HostLog> log) : log_(std::move(log)) {}
    void openShare(const std::string& imagePath, const std::string& text) override {
        log_->shares.emplace_back(imagePath, text);
    }
    bool checkSharePermission() override {
        ++log_->permissionChecks;
        return log_->mustAsk;
    }
    // The player agrees at once; the host reports it as the phone's does.
    void grantPermission() override {
        ++log_->grants;
        log_->mustAsk = false;
        HostInbound::ongrantcheck();
    }
    void openReview() override {}
    void sendAnalyticsScreen(const std::string&) override {}

private:
    std::shared_ptr<HostLog> log_;
};

std::optional<engine::PixelImage> decodeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    if (bytes.empty()) return std::nullopt;
    return engine::RenderDevice::current()->decodeImage(bytes.data(), bytes.size());
}

// The colour at a design point (origin bottom left) of a picture of the design's height.
engine::Color4B at(const engine::PixelImage& picture, int x, int y) {
    const uint8_t* p = picture.pixel(x, picture.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

bool near(engine::Color4B a, engine::Color4B b) {
    auto close = [](int u, int v) { return std::abs(u - v) <= 3; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

std::string describe(engine::Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

fs::path screenshotFolder() {
    fs::path folder = fs::temp_directory_path() / "kk-share-screenshots";
    fs::create_directories(folder);
    return folder;
}

class ShareScreenshotTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        ASSERT_TRUE(renderer.isReady());
        NativeSupport::installHost(std::make_unique<RecordingHost>(host));
    }

    void startField(bool tablet = false, bool silent = false) {
        preparePastTutorial(3, 10, 1, 1);
        store().setBool(keys::device_ipad, tablet);
        store().setBool(keys::se_off, silent);
        store().flush();
        start();
        harness_->stepSeconds(3);
        shares = 0;
        auto& events = engine::Director::getInstance()->getEventDispatcher();
        events.addCustomEventListener(events::proc_share,
                                      [this](engine::EventCustom*) { ++shares; });
    }

    int playedCount(const std::string& file) const {
        int n = 0;
        for (const std::string& each : played) n += each == file;
        return n;
    }

    static std::string picturePath() {
        return engine::FileUtils::instance().getWritablePath() + ShareScreenshot::kFileName;
    }

    engine::HeadlessRenderer renderer;
    std::shared_ptr<HostLog> host = std::make_shared<HostLog>();
    int shares = 0;
};

struct Device {
    const char* what;
    bool tablet;
    // Where the picture's x = 0 is on the headless screen.
    int screenShift;
};

void PrintTo(const Device& device, std::ostream* out) { *out << device.what; }

class SharedPictureTest : public ShareScreenshotTest,
                          public ::testing::WithParamInterface<Device> {};

TEST_P(SharedPictureTest, ThePictureIsTheFieldWithTheBannerAlongItsFoot) {
    const Device& c = GetParam();
    startField(c.tablet);
    ASSERT_TRUE(harness_->tapNode("btn_share"));
    // The screen as it was when the picture was taken: nothing has moved since.
    renderer.renderScene();

    ASSERT_EQ(host->shares.size(), 1u);
    const auto& [path, text] = host->shares[0];
    EXPECT_EQ(path, picturePath());
    EXPECT_EQ(text, ShareScreenshot::shareText());
    EXPECT_EQ(playedCount("share.mp3"), 1);
    const fs::path kept = screenshotFolder() / (std::string("shared_") + c.what + ".png");
    fs::copy_file(path, kept, fs::copy_options::overwrite_existing);
    std::printf("shared picture (%s): %s\n", c.what, kept.string().c_str());

    std::optional<engine::PixelImage> picture = decodeFile(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 1136);
    std::optional<engine::PixelImage> banner =
        decodeFile(engine::FileUtils::instance().fullPathForFilename("640_100bnr.png"));
    ASSERT_TRUE(banner);
    ASSERT_EQ(banner->width, 640);
    ASSERT_EQ(banner->height, 100);

    int checked = 0, wrong = 0;
    std::string firstWrong;
    // `want` gives the colour the picture should have about (x, y); on the
    // tablet, edges of things at fractional places may round a pixel apart.
    auto expect = [&](int x, int y, auto want, int slack, const char* where) {
        ++checked;
        const engine::Color4B got = at(*picture, x, y);
        for (int dy = -slack; dy <= slack; ++dy)
            for (int dx = -slack; dx <= slack; ++dx)
                if (near(got, want(x + dx, y + dy))) return;
        if (++wrong == 1)
            firstWrong = std::string(where) + " at " + std::to_string(x) + "," + std::to_string(y) +
                         ": " + describe(got) + " for " + describe(want(x, y));
    };
    // The banner lies over the bottom 100 rows, drawn as it is.
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 640; x += 13)
            expect(
                x, y, [&](int bx, int by) { return at(*banner, bx, by); }, 0, "banner");
    // Above it the field, as the screen shows it.
    const int slack = c.screenShift ? 1 : 0;
    for (int y = 110; y < 1130; y += 37)
        for (int x = 1; x + c.screenShift < 638; x += 29)
            expect(
                x, y,
                [&](int sx, int sy) {
                    return renderer.pixelAt(float(sx + c.screenShift), float(sy));
                },
                slack, "field");
    EXPECT_EQ(wrong, 0) << wrong << " of " << checked << " pixels differ; first: " << firstWrong;
    // The field is opaque: wholly where only the backdrop lies, and nowhere
    // see-through where sprites lie on it (SDL's rectangle copy, which draws
    // the upright frames, blends alpha over an opaque pixel a little short).
    EXPECT_EQ(at(*picture, 320, 1000).a, 255) << "the field is opaque";
    int leastAlpha = 255;
    for (int y = 110; y < 1130; y += 7)
        for (int x = 1; x < 638; x += 7)
            leastAlpha = std::min<int>(leastAlpha, at(*picture, x, y).a);
    EXPECT_GE(leastAlpha, 250) << "the field is nowhere see-through";
}

INSTANTIATE_TEST_SUITE_P(Devices, SharedPictureTest,
                         ::testing::Values(Device{"phone", false, 0}, Device{"tablet", true, 106}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ShareScreenshotTest, SilencedEffectsStillShare) {
    startField(false, true);
    ASSERT_TRUE(harness_->tapNode("btn_share"));
    EXPECT_EQ(host->shares.size(), 1u);
    EXPECT_EQ(playedCount("share.mp3"), 0);
}

TEST_F(ShareScreenshotTest, TheSecondShareReplacesTheFirstPicture) {
    startField();
    ASSERT_TRUE(harness_->tapNode("btn_share"));
    ASSERT_EQ(host->shares.size(), 1u);
    { std::ofstream(picturePath(), std::ios::binary | std::ios::trunc) << "stale"; }
    harness_->stepSeconds(1);
    ASSERT_TRUE(harness_->tapNode("btn_share"));
    ASSERT_EQ(host->shares.size(), 2u);
    EXPECT_EQ(host->shares[1].first, host->shares[0].first);
    std::optional<engine::PixelImage> picture = decodeFile(picturePath());
    ASSERT_TRUE(picture) << "a whole new picture, not the stale file";
    EXPECT_EQ(picture->width, 640);
}

TEST_F(ShareScreenshotTest, AHostThatMustAskShowsTheNoticeFirst) {
    host->mustAsk = true;
    startField();
    ASSERT_TRUE(fs::remove(picturePath()) || !fs::exists(picturePath()));
    ASSERT_TRUE(harness_->tapNode("btn_share"));
    harness_->stepSeconds(1);
    EXPECT_EQ(host->permissionChecks, 1);
    EXPECT_TRUE(host->shares.empty());
    EXPECT_EQ(playedCount("share.mp3"), 0) << "no sound before the permission";
    EXPECT_FALSE(fs::exists(picturePath())) << "no capture before the permission";
    ASSERT_NE(harness_->findNode("btn_ok"), nullptr) << "the notice is up";

    harness_->tapNode("btn_ok");
    EXPECT_EQ(host->grants, 1);
    harness_->stepSeconds(0.9);
    EXPECT_TRUE(host->shares.empty()) << "the share comes back a second after the consent";
    harness_->stepSeconds(0.2);
    EXPECT_EQ(host->shares.size(), 1u);
    EXPECT_EQ(playedCount("share.mp3"), 1);
    EXPECT_TRUE(fs::exists(picturePath()));
    harness_->stepSeconds(3);
    EXPECT_EQ(shares, 2) << "the tap and the one raised after the consent";
    EXPECT_EQ(host->shares.size(), 1u);
}

// The desktop's own host: no permission to ask for, the picture kept in the
// player's pictures folder, and the window saying where.
TEST_F(ShareScreenshotTest, TheDesktopHostKeepsThePictureInThePicturesFolder) {
    const fs::path home = dataDir_ / "home";
    fs::create_directories(home);
    // The player's own folders stay out of it, whatever the test's outcome.
    struct HomeFolder {
        std::optional<std::string> old, oldConfig;
        explicit HomeFolder(const fs::path& home) {
            if (const char* value = std::getenv("HOME")) old = value;
            if (const char* value = std::getenv("XDG_CONFIG_HOME")) oldConfig = value;
            ::setenv("HOME", home.c_str(), 1);
            ::unsetenv("XDG_CONFIG_HOME");
        }
        ~HomeFolder() {
            old ? ::setenv("HOME", old->c_str(), 1) : ::unsetenv("HOME");
            if (oldConfig) ::setenv("XDG_CONFIG_HOME", oldConfig->c_str(), 1);
        }
    } homeFolder(home);
    NativeSupport::installHost(std::make_unique<DesktopNativeHost>());

    startField();
    ASSERT_TRUE(harness_->tapNode("btn_share"));
    harness_->stepFrames(1);
    std::vector<fs::path> kept;
    if (fs::is_directory(home / "Pictures"))
        for (const auto& entry : fs::directory_iterator(home / "Pictures"))
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("KubiKatana-", 0), 0u) << kept[0];
    std::optional<engine::PixelImage> picture = decodeFile(kept[0].string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->height, 1136);
    EXPECT_NE(harness_->findNode(DesktopNotice::kNodeName), nullptr);
    EXPECT_EQ(harness_->findNode("btn_ok"), nullptr) << "no permission notice";
}

// The notice of where a picture went, a path longer than its line, drawn for a person to look at:
// the path breaks after a slash, the file's name whole on its own line.
TEST_F(ShareScreenshotTest, TheNoticeKeepsThePicturesNameWhole) {
    engine::HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    startField();
    ASSERT_TRUE(DesktopNotice::show(
        "截图已保存到：\n/tmp/dh/home/Pictures/KubiKatana-20261224-074951.png"));
    harness_->stepSeconds(0.5);
    engine::Node* notice = harness_->findNode(DesktopNotice::kNodeName);
    ASSERT_NE(notice, nullptr);
    renderer.renderScene();
    const fs::path file = screenshotFolder() / "share_notice.png";
    ASSERT_TRUE(renderer.saveFrame(file.string()));
    std::printf("the share notice: %s\n", file.c_str());
}

}  // namespace
}  // namespace kk::testing
