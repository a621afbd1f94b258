// The bars, the message boxes and the loading overlays given layouts that
// lack a node they need: they refuse with one line naming the layout and the
// node, nothing crashes, and the shipped layouts work again afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/ui/LayoutReader.h"
#include "game/ui/LoadingLayer.h"
#include "game/ui/Msgbox.h"
#include "game/ui/MsgboxAD.h"
#include "game/ui/MsgboxTensei.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"
#include "game/ui/Whiteout.h"
#include "tests/game/ui/DamagedLayouts.h"
#include "tests/game/ui/ShellTestScene.h"

namespace {

class MissingNodesTest : public shelltest::ShellTest {
protected:
    // The bars of a fresh copy of the battlefield's layout.
    void loadField() {
        field = engine::ui::loadLayout("GameScene.csb");
        ASSERT_TRUE(field);
        layer->removeAllChildren();
        layer->addChild(field);
    }
    engine::Node* bar(const char* name) const { return field->getChildByName(name); }
    // Takes the node at a path below `from` out of reach of the lookups.
    static void rename(engine::Node* from, const std::string& path) {
        engine::Node* node = from;
        size_t start = 0;
        while (node) {
            size_t slash = path.find('/', start);
            node = node->getChildByName(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        ASSERT_NE(node, nullptr) << path;
        node->setName(node->getName() + "_renamed");
    }

    engine::RefPtr<engine::Node> field;
};

template <class Call>
std::string stderrOf(Call call) {
    ::testing::internal::CaptureStderr();
    call();
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(MissingNodesTest, TabBarLackingANodeIsRefusedAndStaysInert) {
    std::vector<std::string> paths = {"Panel_bg"};
    for (int n = 1; n <= NavBarLayer::kTabCount; ++n)
        paths.push_back("Panel_bg/btn" + std::to_string(n));
    for (const std::string& path : paths) {
        loadField();
        rename(bar("navbar"), path);
        NavBarLayer* tabs = NavBarLayer::getInstance();
        bool bound = true;
        const std::string said = stderrOf([&] { bound = tabs->initNode(bar("navbar")); });
        EXPECT_FALSE(bound) << path;
        EXPECT_EQ(said, "tab bar: missing node \"" + path + "\"\n");
        tabs->setButtons(3);
        tabs->setButtonEnable(2);
        tabs->setButtonVisible();
        EXPECT_EQ(tabs->getButtonRect(1).size.width, 0) << path;
    }
    loadField();
    EXPECT_TRUE(NavBarLayer::getInstance()->initNode(bar("navbar")));
    NavBarLayer::getInstance()->setButtons(3);
    EXPECT_GT(NavBarLayer::getInstance()->getButtonRect(1).size.width, 0);
}

TEST_F(MissingNodesTest, TopBarLackingANodeIsRefusedAndStillCountsTheMoney) {
    for (const std::string path : {"Panel_bg", "Panel_bg/btn_config"}) {
        loadField();
        rename(bar("topbar"), path);
        TopBarLayer* top = TopBarLayer::getInstance();
        bool bound = true;
        const std::string said = stderrOf([&] { bound = top->setInitScene(bar("topbar")); });
        EXPECT_FALSE(bound) << path;
        EXPECT_EQ(said, "top bar: missing node \"" + path + "\"\n");
        const double before = top->getMoney();
        top->setMoney(5);
        top->setStage();
        harness.stepSeconds(1);
        EXPECT_EQ(top->getMoney(), before + 5) << path;
    }
    bool bound = true;
    EXPECT_EQ(stderrOf([&] { bound = TopBarLayer::getInstance()->setInitScene(nullptr); }),
              "top bar: no node to look in\n");
    EXPECT_FALSE(bound);
}

struct Variant {
    const char* name;
    const char* layout;
    std::function<void(engine::Node* parent)> open;
};

std::vector<Variant> variants() {
    auto none = [] {};
    return {
        {"Msgbox OK", Msgbox::kLayout,
         [=](engine::Node* p) { Msgbox::getInstance()->openOKDialog(p, "好", none); }},
        {"Msgbox yes/no", Msgbox::kLayout,
         [=](engine::Node* p) { Msgbox::getInstance()->openYesNoDialog(p, "好", none, none); }},
        {"Msgbox long", Msgbox::kLayout,
         [=](engine::Node* p) { Msgbox::getInstance()->openMsgDialog(p, "好", none); }},
        {"Msgbox ending", Msgbox::kEndingLayout,
         [=](engine::Node* p) { Msgbox::getInstance()->openEndingDialog(p, "好", none, none); }},
        {"MsgboxTensei yes/no", MsgboxTensei::kLayout,
         [=](engine::Node* p) {
             MsgboxTensei::getInstance()->openYesNoDialog(p, "100", none, none);
         }},
        {"MsgboxAD heads offer", MsgboxAD::kLayout,
         [=](engine::Node* p) {
             MsgboxAD::getInstance()->openYesNoDialog(p, "100", 1, none, none);
         }},
    };
}

TEST_F(MissingNodesTest, DialogLackingAPartDoesNotOpenAndNamesIt) {
    layouttest::LayoutOverrides overrides;
    const std::string dialog = "Panel_bg/dialog";
    for (const Variant& v : variants()) {
        std::vector<std::string> paths = {"Panel_bg",         dialog,
                                          dialog + "/btn_ok", dialog + "/btn_yes",
                                          dialog + "/btn_no", dialog + "/msg"};
        if (v.layout == std::string(MsgboxAD::kLayout)) {
            paths.push_back(dialog + "/msg_kin");
            paths.push_back(dialog + "/sp_item");
        }
        for (const std::string& path : paths) {
            overrides.writeRenamed(v.layout, path);
            const std::string said = stderrOf([&] { v.open(layer.get()); });
            EXPECT_EQ(layer->getChildrenCount(), 0u) << v.name << " without " << path;
            EXPECT_EQ(said, std::string(v.layout) + ": missing node \"" + path + "\"\n") << v.name;
        }
        overrides.writeRetyped(v.layout, "Panel_bg", "Node");
        EXPECT_EQ(stderrOf([&] { v.open(layer.get()); }),
                  std::string(v.layout) + ": node \"Panel_bg\" is a Node, not a Panel\n")
            << v.name;
        overrides.write(v.layout, "");
        EXPECT_NE(stderrOf([&] { v.open(layer.get()); }).find(std::string(v.layout) + ": not JSON"),
                  std::string::npos)
            << v.name;
        EXPECT_EQ(layer->getChildrenCount(), 0u) << v.name;

        overrides.clear();
        v.open(layer.get());
        EXPECT_EQ(layer->getChildrenCount(), 1u) << v.name << " with the shipped layout";
        layer->removeAllChildren();
    }
}

// The title is only drawn: a box without it still opens and works, and the
// first one built from that file names what it lacks (once a run, not per box).
TEST_F(MissingNodesTest, DialogLackingItsTitleOpensAndNamesItOnce) {
    layouttest::LayoutOverrides overrides;
    const std::string title = "Panel_bg/dialog/title";
    std::set<std::string> named;
    for (const Variant& v : variants()) {
        overrides.writeRenamed(v.layout, title);
        const std::string said = stderrOf([&] { v.open(layer.get()); });
        EXPECT_EQ(layer->getChildrenCount(), 1u) << v.name;
        const std::string line = std::string(v.layout) + ": missing node \"" + title + "\"\n";
        EXPECT_EQ(said, named.insert(v.layout).second ? line : "") << v.name;
        layer->removeAllChildren();
    }
}

// Only the offer shows the prize: its plain notices open without the prize nodes.
TEST_F(MissingNodesTest, VideoOfferNoticesDoNotNeedThePrizeNodes) {
    layouttest::LayoutOverrides overrides;
    overrides.writeRenamed(MsgboxAD::kLayout, "Panel_bg/dialog/msg_kin");
    const std::string said = stderrOf([&] {
        MsgboxAD::getInstance()->openOKDialog(layer.get(), "好", [] {});
        MsgboxAD::getInstance()->openMsgDialog(layer.get(), "好", [] {});
    });
    EXPECT_EQ(said, "");
    EXPECT_EQ(layer->getChildrenCount(), 2u);
}

struct OverlayCase {
    const char* name;
    const char* layout;
    std::vector<std::string> required;
    const char* retyped;  // a required node, given another type
    const char* wanted;   // the type it must have
    std::function<void(engine::Node* parent)> open;
    std::function<void()> remove;
    std::function<engine::Node*()> remembered;
};

TEST_F(MissingNodesTest, LoadingOverlayOverADamagedLayoutDoesNotOpenAndNamesIt) {
    layouttest::LayoutOverrides overrides;
    const OverlayCase cases[] = {
        {"blank-out",
         Whiteout::kLayout,
         {"Panel_bg"},
         "Panel_bg",
         "Panel",
         [](engine::Node* p) { Whiteout::getInstance()->openLoading(p, 0.3f); },
         [] { Whiteout::getInstance()->removeLoading(); },
         [] { return Whiteout::getInstance()->getOverlay(); }},
        {"loading mark",
         LoadingLayer::kLayout,
         {"Panel_1", "Panel_1/img"},
         "Panel_1/img",
         "Sprite",
         [](engine::Node* p) { LoadingLayer::getInstance()->openLoading(p); },
         [] { LoadingLayer::getInstance()->removeLoading(nullptr); },
         [] { return LoadingLayer::getInstance()->getOverlay(); }},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string layout = c.layout;
        auto refused = [&](const std::string& damage) {
            const std::string said = stderrOf([&] { c.open(layer.get()); });
            EXPECT_EQ(layer->getChildrenCount(), 0u) << damage;
            EXPECT_EQ(c.remembered(), nullptr) << damage;
            c.remove();  // there is none to remove
            harness.stepSeconds(0.5);
            return said;
        };
        for (const std::string& path : c.required) {
            overrides.writeRenamed(c.layout, path);
            EXPECT_EQ(refused("without " + path), layout + ": missing node \"" + path + "\"\n");
        }
        overrides.writeRetyped(c.layout, c.retyped, "Node");
        EXPECT_EQ(refused("retyped"),
                  layout + ": node \"" + c.retyped + "\" is a Node, not a " + c.wanted + "\n");
        overrides.write(c.layout, "");
        EXPECT_NE(refused("empty file").find(layout + ": not JSON"), std::string::npos);

        overrides.clear();
        c.open(layer.get());
        EXPECT_EQ(layer->getChildrenCount(), 1u) << "with the shipped layout";
        EXPECT_NE(c.remembered(), nullptr);
        layer->removeAllChildren();
    }
}

// The blank-out that could not open must not change how the one up before fades out.
TEST_F(MissingNodesTest, BlankOutThatCannotOpenLeavesTheOneUpItsOwnFade) {
    layouttest::LayoutOverrides overrides;
    Whiteout* whiteout = Whiteout::getInstance();
    whiteout->openLoading(layer.get(), 0.3f);
    engine::Node* first = whiteout->getOverlay();
    harness.stepSeconds(0.5);
    overrides.writeRenamed(Whiteout::kLayout, "Panel_bg");
    stderrOf([&] { whiteout->openLoading(layer.get(), 3.0f); });
    EXPECT_EQ(whiteout->getOverlay(), first);
    whiteout->removeLoading();
    harness.stepSeconds(0.5);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "gone after its own 0.3 s, not 3 s";
}

}  // namespace
