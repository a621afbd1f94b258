// The strip that tells the player about saving trouble: told once per run of
// failures, through no touch's way, still there after a scene change, and
// honest about a damaged saved game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/ui/SaveNotice.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

namespace fs = std::filesystem;

// Adds a scratch folder to the shell world, so that real stores can save, fail to save and be
// damaged on disk.
class SaveNoticeTest : public shelltest::ShellTest {
protected:
    SaveNoticeTest() {
        // The process id and the test's name keep test programs running side by side out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("kk_save_notice_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left a folder behind; its files would
        // change what a store loads.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~SaveNoticeTest() override {
        // The overload taking an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The strip on the running scene (or the one a transition brings in).
    static engine::Node* strip() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // While a transition plays it is itself the running scene, so the strip has to be looked
        // for in the scene it brings in.
        if (scene && scene->isTransition())
            scene = static_cast<engine::TransitionScene*>(scene)->incoming();
        return scene ? scene->getChildByName(SaveNotice::kNodeName) : nullptr;
    }
    // Returns the string of the strip's first Text child. Empty means no strip or no such child,
    // so a match with a non-empty text also shows that the strip is there.
    static std::string stripText() {
        engine::Node* shown = strip();
        if (!shown) return {};
        for (auto& child : shown->getChildren())
            if (auto* text = dynamic_cast<engine::ui::Text*>(child.get())) return text->getString();
        return {};
    }
    // The ASSERT leaves this helper alone, not the test that called it; a failed open is still
    // recorded as a test failure.
    static void write(const fs::path& path, const std::string& bytes) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    fs::path folder_;
};

// A folder that has gone (an unplugged card) fails every save until it is back.
TEST_F(SaveNoticeTest, AFailedSaveIsToldOnceUntilASaveWorksThenAgain) {
    // Not created here, so the store starts out with no folder to save into.
    const fs::path gone = folder_ / "gone";
    engine::KeyValueStore store(gone.string());
    store.load();
    SaveNotice::watch(store);
    // Eight saves in two runs of failures: saves 1 to 3 and 5 to 6 fail, 4, 7 and 8 work. A strip
    // and a line on stderr are due at saves 1 and 5, the first failure of each run, and at no
    // other.
    struct Step {
        bool folderThere;
        bool shown;  // a new strip appears
        int lines;   // on stderr
    } steps[] = {
        {false, true, 1}, {false, false, 0}, {false, false, 0}, {true, false, 0},
        {false, true, 1}, {false, false, 0}, {true, false, 0},  {true, false, 0},
    };
    int n = 0;
    for (const Step& step : steps) {
        ++n;
        if (step.folderThere)
            fs::create_directories(gone);
        else
            fs::remove_all(gone);
        // A different value for each save, so the number found on disk at the end tells which save
        // wrote it.
        store.setInt("heads", n);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(store.flush(), step.folderThere) << "save " << n;
        std::string said = ::testing::internal::GetCapturedStderr();
        int lines = 0;
        // The comparison adds 1 for each newline and 0 for any other character.
        for (char c : said) lines += c == '\n';
        EXPECT_EQ(lines, step.lines) << "save " << n << ": " << said;
        if (step.lines) {
            EXPECT_NE(said.find(store.lastError()), std::string::npos) << said;
        }
        // Looked for straight after the flush, with no frame stepped in between: the strip goes up
        // during the save itself.
        EXPECT_EQ(strip() != nullptr, step.shown) << "save " << n;
        // Whatever was shown has gone by the next save.
        harness.stepSeconds(SaveNotice::kSaveFailedSeconds + 0.5);
        EXPECT_EQ(strip(), nullptr) << "save " << n;
    }
    // A second store reads the files afresh, so the check does not rest on what the first one
    // holds in memory. The last step is a save that works, so the value must be 8.
    engine::KeyValueStore disk(gone.string());
    disk.load();
    EXPECT_EQ(disk.getInt("heads"), n) << "the saves that worked wrote everything";
}

// The failure strip is put up by a flush into a folder that is not there, then the folder is made
// and the same store saves again.
TEST_F(SaveNoticeTest, ASaveThatWorksTakesTheFailureNoticeAway) {
    const fs::path gone = folder_ / "gone";
    engine::KeyValueStore store(gone.string());
    store.load();
    SaveNotice::watch(store);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stripText(), SaveNotice::kSaveFailedText);
    fs::create_directories(gone);
    EXPECT_TRUE(store.flush());
    // One frame, not the strip's full time: a strip that merely ran out by itself would still be
    // showing here.
    harness.stepFrames(1);
    EXPECT_EQ(strip(), nullptr);
}

// A listener on the layer counts the touches that get past the strip. The strip lasts 2 s, so it
// must still be there after the tap and 1.5 s, and gone 0.6 s later, at more than 2.1 s.
TEST_F(SaveNoticeTest, TheStripTakesNoTouchesAndLeavesByItself) {
    int touches = 0;
    engine::TouchCallbacks callbacks;
    callbacks.began = [&touches](engine::Touch*) {
        ++touches;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher().addTouchListener(callbacks, layer.get(),
                                                                           true);
    // Goes with the listener added above, which belongs to this layer.
    layer->markHasListeners();
    SaveNotice::show(SaveNotice::kSaveFailedText, 2.0f);
    harness.stepFrames(1);
    ASSERT_NE(strip(), nullptr);
    harness.tap(centreOf(strip()));
    EXPECT_EQ(touches, 1) << "the tap went through to what lies under the strip";
    harness.stepSeconds(1.5);
    EXPECT_NE(strip(), nullptr);
    harness.stepSeconds(0.6);
    EXPECT_EQ(strip(), nullptr);
}

// Follows one 4 s strip across a cross-fade: 1 s before it, 1 s during it, then 1.5 s more make
// 3.5 s and it still shows; another 1 s makes 4.5 s and it is gone. Had its time begun again at
// the change, it would have been up for only 3.5 of 4 s and would still be there.
TEST_F(SaveNoticeTest, AStripStillShowingMovesToTheNextScene) {
    SaveNotice::show("A", 4.0f);
    harness.stepSeconds(1.0);
    auto next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(engine::TransitionScene::crossFade(next));
    harness.stepSeconds(1.0);  // the fade is over
    // Makes sure the transition has ended, so the checks that follow look at the new scene itself.
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), next.get());
    EXPECT_EQ(stripText(), "A");
    harness.stepSeconds(1.5);
    EXPECT_EQ(stripText(), "A");
    harness.stepSeconds(1.0);
    EXPECT_EQ(strip(), nullptr) << "it keeps the time it had left";

    // A strip taken away on purpose stays away; a newer one is not covered over.
    SaveNotice::show("B", 4.0f);
    // B is dismissed and C is replaced by D before the scene changes. What the new scene shows
    // must be D, not an older strip carried over on top of it.
    SaveNotice::dismiss("B");
    SaveNotice::show("C", 4.0f);
    SaveNotice::show("D", 4.0f);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    harness.stepFrames(3);
    EXPECT_EQ(stripText(), "D");
}

TEST_F(SaveNoticeTest, ADamagedSaveIsToldWithWhatWasKeptAndWhere) {
    // A store in a folder named relative to here: the player still gets full paths.
    const fs::path relative = fs::relative(folder_);
    // Which of the two files is damaged decides the opening words, and the number of damaged files
    // is the number of paths the player is given.
    struct Case {
        const char* name;
        bool mainDamaged, backupDamaged;
        const char* opening;  // null: nothing to tell
        size_t paths;
    } cases[] = {
        {"both whole", false, false, nullptr, 0},
        {"main damaged", true, false, SaveNotice::kOtherCopyText, 1},
        {"backup damaged", false, true, SaveNotice::kOtherCopyText, 1},
        {"both damaged", true, true, SaveNotice::kNewGameText, 2},
    };
    for (const Case& c : cases) {
        // Files set aside in the case before would otherwise still lie in the folder.
        for (auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
        {
            // Saved twice so that a backup stands beside the main file; the case that damages just
            // the main file needs a whole copy to fall back on.
            engine::KeyValueStore whole(folder_.string());
            whole.setInt("stage", 1);
            ASSERT_TRUE(whole.flush());
            whole.setInt("stage", 2);
            ASSERT_TRUE(whole.flush());
        }
        if (c.mainDamaged) write(folder_ / "savedata.kvs", "damaged");
        if (c.backupDamaged) write(folder_ / "savedata.kvs.bak", "damaged");
        engine::KeyValueStore store(relative.string());
        store.load();

        const std::string text = SaveNotice::damagedLoadText(store);
        if (!c.opening) {
            EXPECT_EQ(text, "") << c.name;
            continue;
        }
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // is a test for a prefix.
        EXPECT_EQ(text.rfind(c.opening, 0), 0u) << c.name << ": " << text;
        ASSERT_EQ(store.setAsideFiles().size(), c.paths) << c.name;
        for (const std::string& kept : store.setAsideFiles()) {
            // Turns a kept path into the full form the player should see, with the \"..\" steps
            // worked out.
            const std::string full = fs::absolute(kept).lexically_normal().string();
            // The newline in the search means that each path has to begin a line of its own.
            EXPECT_NE(text.find("\n" + full), std::string::npos) << c.name << ": " << text;
            EXPECT_TRUE(fs::exists(full)) << full;
        }
        // No time is stepped between cases, so the strip of the case before may still be up; the
        // new text has to take its place.
        SaveNotice::reportLoad(store);
        EXPECT_EQ(stripText(), text) << c.name;
    }
}

}  // namespace
