#include "engine/ui/LayoutNodes.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "engine/io/FileUtils.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace engine::ui {
namespace {

template <class T>
bool isA(const Node& node) {
    // Also true for classes derived from T, which is why the order of tests in kindOf() matters.
    return dynamic_cast<const T*>(&node) != nullptr;
}

// Most derived first, so a Button is called a Button and not a widget.
const char* kindOf(const Node& node) {
    if (isA<Button>(node)) return kNodeKind<Button>;
    if (isA<Panel>(node)) return kNodeKind<Panel>;
    if (isA<ListView>(node)) return kNodeKind<ListView>;
    if (isA<ScrollView>(node)) return kNodeKind<ScrollView>;
    if (isA<ImageView>(node)) return kNodeKind<ImageView>;
    if (isA<TextBMFont>(node)) return kNodeKind<TextBMFont>;
    if (isA<Text>(node)) return kNodeKind<Text>;
    if (isA<Widget>(node)) return kNodeKind<Widget>;
    if (isA<Sprite>(node)) return kNodeKind<Sprite>;
    if (isA<ParticleSystemQuad>(node)) return kNodeKind<ParticleSystemQuad>;
    // A type with no test of its own is named after the first listed base it matches, and ends
    // here if there is none.
    return kNodeKind<Node>;
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.append(1, '"').append(text).append(1, '"');
    return out;
}

}  // namespace

// Hands back a usable object even on failure: an unreadable file or a rejected layout leaves one
// problem in the list and no root.
LayoutNodes LayoutNodes::load(std::string_view layoutName) {
    auto state = std::make_shared<State>();
    state->source = std::string(layoutName);
    std::optional<std::string> text = FileUtils::instance().getStringFromFile(layoutName);
    if (!text) {
        state->problems.push_back("file not found");
    } else {
        LayoutBuilder::Result built = LayoutBuilder::build(*text, layoutName);
        if (built.root)
            state->loaded = built.root;
        else
            state->problems.push_back(built.error);
    }
    // Taken before the state is moved from on the next line. The state's loaded member keeps the
    // built tree after the build result goes out of scope.
    Node* root = state->loaded.get();
    LayoutNodes nodes(std::move(state), root, "");
    nodes.absent_ = root == nullptr;
    return nodes;
}

// Wraps a tree that already exists; unlike load(), it puts nothing into the state's loaded member.
LayoutNodes::LayoutNodes(Node* root, std::string source)
    : LayoutNodes(std::make_shared<State>(), root, "") {
    state_->source = std::move(source);
    if (!root) {
        record("no node to look in");
        absent_ = true;
    }
}

// prefix is either empty or ends in "/", so a path can be appended to it directly in messages.
LayoutNodes::LayoutNodes(std::shared_ptr<State> state, Node* root, std::string prefix)
    : state_(std::move(state)), root_(root), prefix_(std::move(prefix)) {}

// For "menu" the new prefix is "menu/", so a failed required lookup of "ok" below it is reported
// as "menu/ok".
LayoutNodes LayoutNodes::part(std::string_view path) {
    Node* node = require(path);
    LayoutNodes below(state_, node, prefix_ + std::string(path) + "/");
    below.absent_ = node == nullptr;
    return below;
}

Node* LayoutNodes::lookUp(std::string_view path, bool required) const {
    if (absent_ || !root_) return nullptr;
    Node* node = root_;
    size_t start = 0;
    while (true) {
        // For "a/b/c" the names tried are "a", "b" and "c"; the last one has no slash after it and
        // ends the walk. If "b" is missing, the path reported is "a/b".
        size_t slash = path.find('/', start);
        std::string_view name = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        node = node->getChildByName(name);
        if (!node) {
            // The first step that is missing is the one to name: below it nothing can be there.
            size_t end = slash == std::string_view::npos ? path.size() : slash;
            // An optional lookup returns null without leaving a problem behind.
            if (required)
                record("missing node " + quoted(prefix_ + std::string(path.substr(0, end))));
            return nullptr;
        }
        if (slash == std::string_view::npos) return node;
        start = slash + 1;
    }
}

void LayoutNodes::record(std::string problem) const {
    auto& problems = state_->problems;
    // Asking for the same missing node twice lists it once. The list lives in the shared state, so
    // const lookups can add to it.
    if (std::find(problems.begin(), problems.end(), problem) == problems.end())
        problems.push_back(std::move(problem));
}

void LayoutNodes::recordWrongKind(std::string_view path, const Node& found,
                                  const char* wanted) const {
    record("node " + quoted(prefix_ + std::string(path)) + " is a " + kindOf(found) + ", not a " +
           wanted);
}

// Two problems in "hud" read as: hud: missing node "a"; missing node "b".
std::string LayoutNodes::message() const {
    if (complete()) return {};
    std::string text = state_->source + ": ";
    for (size_t i = 0; i < state_->problems.size(); ++i) {
        if (i > 0) text += "; ";
        text += state_->problems[i];
    }
    return text;
}

bool LayoutNodes::report() const {
    if (complete()) return true;
    // The text is passed through "%s", so a percent sign in a node name is not taken for a format.
    std::fprintf(stderr, "%s\n", message().c_str());
    return false;
}

bool LayoutNodes::reportOnce() const {
    if (complete()) return true;
    static std::set<std::string> written;
    if (written.insert(message()).second) std::fprintf(stderr, "%s\n", message().c_str());
    return false;
}

}  // namespace engine::ui
