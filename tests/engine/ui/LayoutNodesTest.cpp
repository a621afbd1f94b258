// The checked lookup of a layout's nodes: what is found, what is recorded
// when a node is missing or of another type, and files that are no layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Paths in the tests start below the root, so "screen" is not part of them. Panel_bg holds nodes
// of different types for the type checks, and bar/slot/gauge is three steps deep for the path
// checks.
constexpr const char* kScreen = R"({"root": {"type": "Node", "name": "screen", "children": [
    {"type": "Panel", "name": "Panel_bg", "children": [
        {"type": "Button", "name": "btn_ok"},
        {"type": "Sprite", "name": "icon"}]},
    {"type": "Node", "name": "bar", "children": [
        {"type": "Node", "name": "slot", "children": [{"type": "Node", "name": "gauge"}]}]}]}})";

// Gives each test its own layout folder with Screen.csb in it. The harness is a member, so it
// exists before SetUp asks it for the data folder.
class LayoutNodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = harness.dataDir() + "/layouts";
        std::filesystem::create_directories(folder_);
        // Lets the tests load a layout by its bare file name.
        FileUtils::instance().addSearchPath(folder_, true);
        write("Screen.csb", kScreen);
    }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test loads it. Writing the same name again replaces the old content,
        // and binary mode keeps the bytes as given.
        std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
    }
    // What `report` writes on stderr.
    static std::string reported(const LayoutNodes& nodes, bool* complete = nullptr) {
        ::testing::internal::CaptureStderr();
        // The result is kept in a variable because the capture has to be ended before returning.
        bool ok = nodes.report();
        if (complete) *complete = ok;
        return ::testing::internal::GetCapturedStderr();
    }

    kk::testing::Harness harness;

private:
    std::string folder_;
};

// The node types a table row can ask for. A template argument must be known at compile time, so
// requireAs turns the row's value into the matching call.
enum class Kind { Node, Panel, Button, Widget, Sprite, Text };

Node* requireAs(LayoutNodes& nodes, Kind kind, const std::string& path) {
    switch (kind) {
        case Kind::Node:
            return nodes.require(path);
        case Kind::Panel:
            return nodes.require<Panel>(path);
        case Kind::Button:
            return nodes.require<Button>(path);
        case Kind::Widget:
            return nodes.require<Widget>(path);
        case Kind::Sprite:
            return nodes.require<Sprite>(path);
        case Kind::Text:
            return nodes.require<Text>(path);
    }
    // Every enumerator returns above; this covers a value outside the enum.
    return nullptr;
}

// A row with a problem must give null, leave the layout incomplete and print exactly that problem
// after the file name. Asking for Panel_bg/icon as a Button prints: Screen.csb: node
// "Panel_bg/icon" is a Sprite, not a Button. A base type is accepted too, so btn_ok passes as a
// Widget, while the plain node bar does not.
TEST_F(LayoutNodesTest, RequiredNodeIsFoundOrItsProblemNamed) {
    struct Case {
        const char* path;
        Kind kind;
        const char* problem;  // empty: found
    } cases[] = {
        {"Panel_bg", Kind::Panel, ""},
        {"Panel_bg/btn_ok", Kind::Button, ""},
        {"Panel_bg/btn_ok", Kind::Widget, ""},
        {"bar/slot/gauge", Kind::Node, ""},
        {"Panel_bg/btn_no", Kind::Button, R"(missing node "Panel_bg/btn_no")"},
        // Below a missing node nothing can be there: the first missing step is named.
        {"gone/btn_ok", Kind::Node, R"(missing node "gone")"},
        {"bar/lost/gauge", Kind::Node, R"(missing node "bar/lost")"},
        {"Panel_bg/icon", Kind::Button, R"(node "Panel_bg/icon" is a Sprite, not a Button)"},
        {"Panel_bg", Kind::Sprite, R"(node "Panel_bg" is a Panel, not a Sprite)"},
        {"Panel_bg/btn_ok", Kind::Text, R"(node "Panel_bg/btn_ok" is a Button, not a Text)"},
        {"bar", Kind::Widget, R"(node "bar" is a Node, not a widget)"},
        // Names are whole: a prefix of a name is not the name.
        {"Panel", Kind::Node, R"(missing node "Panel")"},
    };
    for (const Case& c : cases) {
        // Loaded anew for each row, since problems pile up in the object and would show in the
        // next row's report.
        LayoutNodes nodes = LayoutNodes::load("Screen.csb");
        Node* found = requireAs(nodes, c.kind, c.path);
        const std::string problem = c.problem;
        EXPECT_EQ(found != nullptr, problem.empty()) << c.path;
        // Asked before the report, so the problem has to be recorded by the lookup itself.
        EXPECT_EQ(nodes.complete(), problem.empty()) << c.path;
        bool complete = false;
        const std::string printed = reported(nodes, &complete);
        EXPECT_EQ(complete, problem.empty()) << c.path;
        EXPECT_EQ(printed, problem.empty() ? "" : "Screen.csb: " + problem + "\n") << c.path;
    }
}

TEST_F(LayoutNodesTest, OneMessageNamesEveryProblemOnceInTheOrderAskedWithFullPaths) {
    LayoutNodes nodes = LayoutNodes::load("Screen.csb");
    EXPECT_NE(nodes.require<Button>("Panel_bg/btn_ok"), nullptr);
    nodes.require("Panel_bg/btn_yes");
    nodes.require<Button>("Panel_bg/icon");
    nodes.require("Panel_bg/btn_yes");  // asked twice, named once

    // A part looks up paths from its own node but reports them from the layout's root:
    // "slot/needle" asked here is printed as "bar/slot/needle".
    LayoutNodes bar = nodes.part("bar");
    ASSERT_EQ(bar.root(), nodes.find("bar"));
    EXPECT_NE(bar.require("slot/gauge"), nullptr);
    bar.require("slot/needle");

    // A missing part is one problem; what is asked below it adds nothing.
    LayoutNodes topBar = nodes.part("topbar");
    EXPECT_EQ(topBar.root(), nullptr);
    EXPECT_EQ(topBar.require("Panel_bg/btn_config"), nullptr);
    // A part of a missing part is empty as well, so lookups can be chained without a null check in
    // between.
    EXPECT_EQ(topBar.part("Panel_bg").require("txt_money"), nullptr);

    EXPECT_FALSE(bar.complete()) << "parts share the layout's problems";
    // The problem recorded through bar comes out of the report of nodes, in the order the lookups
    // were made. Five lookups went wrong before topBar's own, counting the repeat and the missing
    // part, yet four problems are printed.
    EXPECT_EQ(reported(nodes),
              "Screen.csb: missing node \"Panel_bg/btn_yes\"; "
              "node \"Panel_bg/icon\" is a Sprite, not a Button; "
              "missing node \"bar/slot/needle\"; missing node \"topbar\"\n");
}

TEST_F(LayoutNodesTest, OptionalLookupsRecordNothing) {
    LayoutNodes nodes = LayoutNodes::load("Screen.csb");
    EXPECT_EQ(nodes.find("Panel_bg/btn_yes"), nullptr);
    // The node exists but is a Sprite. An optional lookup answers a wrong type with null, just as
    // it does a missing node.
    EXPECT_EQ(nodes.find<Button>("Panel_bg/icon"), nullptr);
    EXPECT_NE(nodes.find<Sprite>("Panel_bg/icon"), nullptr);
    EXPECT_TRUE(nodes.complete());
    EXPECT_EQ(reported(nodes), "");
}

TEST_F(LayoutNodesTest, ALoadedTreeIsCheckedUnderTheNameItIsGiven) {
    LayoutNodes screen = LayoutNodes::load("Screen.csb");
    // Built from a node and a label instead of a file. Paths and messages now start at that node,
    // so the problem below reads "slot" and not "bar/slot", and unlike a part it does not share
    // the problems of screen.
    LayoutNodes bar(screen.find("bar"), "status bar");
    EXPECT_NE(bar.require("slot"), nullptr);
    bar.require<Panel>("slot");
    EXPECT_EQ(reported(bar), "status bar: node \"slot\" is a Node, not a Panel\n");
    EXPECT_TRUE(screen.complete()) << "a tree of its own keeps its own problems";

    // A null node is itself the one problem; the lookups below return null and add no line.
    LayoutNodes none(nullptr, "tab bar");
    EXPECT_EQ(none.require("Panel_bg/btn1"), nullptr);
    EXPECT_EQ(none.part("Panel_bg").root(), nullptr);
    EXPECT_EQ(reported(none), "tab bar: no node to look in\n");
}

// A file that is no layout gives no tree and one line that names the file
// and why; every lookup in it gives null and adds nothing.
TEST_F(LayoutNodesTest, DamagedFileIsOneProblemNamingTheFile) {
    const std::string whole = kScreen;
    struct Case {
        const char* what;
        // A std::string and not a C string, because the binary case begins with a zero byte; its
        // explicit length of 4 keeps all the bytes.
        std::string text;
        const char* reason;  // a part of the loader's reason
    } cases[] = {
        {"empty", "", "not JSON"},
        {"truncated", whole.substr(0, whole.size() / 2), "not JSON"},
        {"not JSON", "this is not a layout", "not JSON"},
        {"not an object", "[1, 2, 3]", "one object"},
        {"no root", R"({"version": 1})", "no \"root\""},
        {"root of the wrong type", R"({"root": 7})", "root"},
        {"children of the wrong type", R"({"root": {"children": {"a": 1}}})", "children"},
        {"unknown node type", R"({"root": {"type": "Gadget"}})", "Gadget"},
        {"binary", std::string("\x00\xff\xfe\x01", 4), "not JSON"},
    };
    for (const Case& c : cases) {
        write("Broken.csb", c.text);
        // The file name is the same for each case, so the load has to read the file again: an
        // answer kept from an earlier case would carry the wrong reason.
        LayoutNodes nodes = LayoutNodes::load("Broken.csb");
        EXPECT_EQ(nodes.root(), nullptr) << c.what;
        EXPECT_EQ(nodes.require<Panel>("Panel_bg"), nullptr) << c.what;
        EXPECT_EQ(nodes.part("Panel_bg").require("btn_ok"), nullptr) << c.what;
        const std::string printed = reported(nodes);
        // Searching backwards from position 0 can match at the start alone, so this checks that
        // the line begins with the file name.
        EXPECT_EQ(printed.rfind("Broken.csb: ", 0), 0u) << c.what << ": " << printed;
        EXPECT_NE(printed.find(c.reason), std::string::npos) << c.what << ": " << printed;
        // The two lookups above fail because there is no tree, and that must not be reported as
        // missing nodes.
        EXPECT_EQ(printed.find("missing node"), std::string::npos) << c.what << ": " << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << c.what;
    }
    LayoutNodes missing = LayoutNodes::load("Nowhere.csb");
    EXPECT_EQ(missing.require("Panel_bg"), nullptr);
    EXPECT_EQ(reported(missing), "Nowhere.csb: file not found\n");
}

}  // namespace
