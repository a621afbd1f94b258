// The saved game carried to another machine through the settings' transfer
// row, played through the real game scene headless: the export's code and its
// file, the import that replaces a played game with the exported one and
// restarts the field on it, the refusals that change nothing on disk, the
// question's no, the file button, and a field that takes a very long text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/ui/TextField.h"
#include "host/desktop/services/SaveTransferPanel.h"
#include "game/rules/SaveCode.h"
#include "game/ui/TopBarLayer.h"
#include "tests/game/menus/ItemConfigFixture.h"

namespace kk::testing {
namespace {

using engine::ui::Button;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveTransferTest : public ItemConfigTest {
protected:
    // A player some way into the game, with a few kills behind him.
    void startPlayedGame() {
        prepare(4321, 12, 3);
        store().setInt(KeyPattern::format(keys::boss_ticket, 2), 4);
        store().setInt(keys::cooler_num, 2);
        store().flush();
        start();
        harness_->stepSeconds(3);
    }
    void openTransfer(const char* button) {
        openTab(6);
        ASSERT_NE(config(), nullptr);
        tap(settingsButton("bg6", button));
        ASSERT_NE(panel(), nullptr);
    }
    static SaveTransferPanel* panel() { return SaveTransferPanel::shown(); }
    static Button* panelButton(const char* name) { return panel()->getChildByName<Button>(name); }
    std::string storeFileOnDisk() const {
        std::string bytes;
        for (const auto& entry : std::filesystem::directory_iterator(harness_->dataDir()))
            if (entry.path().filename() != SaveTransferPanel::kCodeFile)
                bytes += entry.path().filename().string() + ":" + fileText(entry.path().string());
        return bytes;
    }
    // Types the text as the keyboard (or a paste) would, then asks to import.
    void typeAndAsk(const std::string& code) {
        panel()->codeField()->setString("");
        tap(panel()->codeField());
        engine::Director::getInstance()->getEventDispatcher().textEntered(code);
        tap(panelButton("btn_import"));
    }
};

TEST_F(SaveTransferTest, TheExportShowsTheCodeAndWritesItsFile) {
    startPlayedGame();
    openTransfer("btn_export");
    EXPECT_EQ(panel()->kind(), SaveTransferPanel::Kind::Export);
    const std::string code = SaveCode::exportCode(store());
    EXPECT_EQ(panel()->codeText()->getString(), code);
    const std::string path = SaveTransferPanel::codeFilePath();
    EXPECT_EQ(path, harness_->dataDir() + "/" + SaveTransferPanel::kCodeFile);
    EXPECT_EQ(fileText(path), code + "\n");
    EXPECT_NE(panel()->noticeLine()->getString().find(path), std::string::npos)
        << "the panel names the file's full path";

    tap(panelButton("btn_close"));
    EXPECT_EQ(panel(), nullptr);
}

// Heads earned since the last save are in the code: the export saves first.
TEST_F(SaveTransferTest, TheExportCarriesTheHeadsEarnedSinceTheLastSave) {
    startPlayedGame();
    TopBarLayer::getInstance()->setMoney(30000);  // earned, not yet saved
    const double heads = TopBarLayer::getInstance()->getMoney();
    ASSERT_NE(store().getDouble(keys::money), heads);
    openTransfer("btn_export");
    const std::string code = fileText(SaveTransferPanel::codeFilePath());
    const auto folder = std::filesystem::path(harness_->dataDir()) / "elsewhere";
    std::filesystem::create_directories(folder);
    engine::KeyValueStore elsewhere(folder.string());
    ASSERT_EQ(SaveCode::importCode(code, elsewhere), SaveCode::Refusal::None);
    EXPECT_DOUBLE_EQ(elsewhere.getDouble(keys::money), heads);
}

// The whole trip: export, play on and spend, import the exported code. The
// store is the exported one again, on disk too, and the field restarts on it.
TEST_F(SaveTransferTest, AnImportedCodeBringsTheExportedGameBack) {
    startPlayedGame();
    openTransfer("btn_export");
    const std::string code = panel()->codeText()->getString();
    tap(panelButton("btn_close"));

    harness_->stepSeconds(5);
    TopBarLayer::getInstance()->setMoney(-4000);
    store().setInt(keys::cooler_num, 0);
    TopBarLayer::getInstance()->saveUserDefault();
    ASSERT_NE(SaveCode::exportCode(store()), code);
    GameScene* oldField = scene();

    openTransfer("btn_import");
    typeAndAsk(code);
    EXPECT_EQ(openMessage(panel()), SaveTransferPanel::kQuestion);
    // The notice goes on the scene that fades out as the new field comes.
    engine::RefPtr<engine::Scene> fading(engine::Director::getInstance()->getRunningScene());
    answer(panel(), "btn_yes");
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(SaveCode::exportCode(store()), code) << "the store is the exported one";
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), store().getDouble(keys::money));
    EXPECT_EQ(openMessage(fading.get()), SaveTransferPanel::kImported);

    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 0.5);
    ASSERT_NE(scene(), nullptr);
    EXPECT_NE(scene(), oldField) << "the field restarted";
    EXPECT_EQ(store().getInt(keys::cooler_num), 2);
    EXPECT_EQ(store().getInt(KeyPattern::format(keys::boss_ticket, 2)), 4);
    harness_->reloadStore();
    EXPECT_EQ(store().getInt(keys::cooler_num), 2) << "on disk";
}

// A refused code is told, in the panel and in a notice, and nothing changes,
// in memory or on disk; the panel stays open with the text for another try.
TEST_F(SaveTransferTest, ARefusedCodeChangesNothing) {
    startPlayedGame();
    openTransfer("btn_import");
    const std::string good = SaveCode::exportCode(store());
    std::string damaged = good;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string code;
        SaveCode::Refusal refusal;
    };
    const Case cases[] = {
        {"one character changed", damaged, SaveCode::Refusal::Damaged},
        {"the end cut off", good.substr(0, good.size() - 9), SaveCode::Refusal::Damaged},
        {"another game's text", "HELLO.WORLD.1234", SaveCode::Refusal::Foreign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = storeFileOnDisk();
        typeAndAsk(c.code);
        answer(panel(), "btn_yes");
        const std::string message = SaveCode::messageFor(c.refusal);
        EXPECT_EQ(openMessage(panel()), message);
        EXPECT_EQ(panel()->noticeLine()->getString(), message);
        answer(panel(), "btn_ok");
        EXPECT_EQ(storeFileOnDisk(), before);
        EXPECT_EQ(SaveCode::exportCode(store()), good);
        EXPECT_EQ(panel()->codeField()->getString(), c.code);
    }
}

TEST_F(SaveTransferTest, NoAnswersNoAndAnEmptyFieldAsksNothing) {
    startPlayedGame();
    const std::string theirs = SaveCode::exportCode(store());
    store().setInt(keys::cooler_num, 9);
    store().flush();
    openTransfer("btn_import");
    const std::string before = storeFileOnDisk();

    typeAndAsk(theirs);
    answer(panel(), "btn_no");
    EXPECT_EQ(storeFileOnDisk(), before);
    EXPECT_EQ(store().getInt(keys::cooler_num), 9);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(openMessage(panel()), "");

    typeAndAsk("   ");
    EXPECT_EQ(openMessage(panel()), "") << "no question for nothing";
    EXPECT_EQ(panel()->noticeLine()->getString(), SaveCode::messageFor(SaveCode::Refusal::Empty));

    tap(panelButton("btn_cancel"));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(storeFileOnDisk(), before);
}

// The file button fills the field from save_code.txt in the writable folder;
// a missing file or one far too large to be a code leaves the field as it was.
TEST_F(SaveTransferTest, TheFileButtonReadsTheCodeFile) {
    startPlayedGame();
    const std::string code = SaveCode::exportCode(store());
    const std::string path = SaveTransferPanel::codeFilePath();
    openTransfer("btn_import");
    panel()->codeField()->setString("typed");

    tap(panelButton("btn_file"));
    EXPECT_EQ(panel()->codeField()->getString(), "typed");
    EXPECT_NE(panel()->noticeLine()->getString().find(path), std::string::npos);

    { std::ofstream(path, std::ios::binary) << std::string(SaveCode::kMaxCodeLength + 100, 'A'); }
    tap(panelButton("btn_file"));
    EXPECT_EQ(panel()->codeField()->getString(), "typed");
    EXPECT_EQ(panel()->noticeLine()->getString(), SaveCode::messageFor(SaveCode::Refusal::TooLong));

    // As a desktop player drops it there: with a Windows line end.
    { std::ofstream(path, std::ios::binary) << code << "\r\n"; }
    tap(panelButton("btn_file"));
    EXPECT_EQ(panel()->codeField()->getString(), code);
    EXPECT_NE(panel()->noticeLine()->getString().find(path), std::string::npos);
}

// A pasted text of hundreds of kilobytes is kept whole, while the field draws
// only the end that fits its box, and a key costs a few short drawings.
TEST_F(SaveTransferTest, TheFieldTakesAVeryLongText) {
    startPlayedGame();
    openTransfer("btn_import");
    engine::ui::TextField* field = panel()->codeField();
    const std::string longText(300000, 'W');
    engine::Director::getInstance()->getEventDispatcher().textEntered(longText);
    EXPECT_EQ(field->getString().size(), longText.size());
    const float box = field->getContentSize().width;
    EXPECT_LE(field->getLabel()->getContentSize().width, box);
    EXPECT_GT(field->getLabel()->getString().size(), 10u);

    const uint64_t before = engine::Label::textRenderCount();
    for (int i = 0; i < 10; ++i)
        engine::Director::getInstance()->getEventDispatcher().textEntered("i");
    EXPECT_LE(engine::Label::textRenderCount() - before, 40u);
    EXPECT_EQ(field->getString().size(), longText.size() + 10);
    EXPECT_LE(field->getLabel()->getContentSize().width, box);
    EXPECT_LT(field->getCaret()->getPositionX(), box);
}

}  // namespace
}  // namespace kk::testing
