// LayoutNodes: the checked way a screen finds the nodes of its layout. It
// loads a layout file by name (or looks into a tree already loaded) and
// finds nodes by a path of names, each step a direct child:
// "skil_banner/btn_skil1/bar". A screen asks for the nodes it needs once, in
// its init; every one that is missing or of another type than asked for is
// collected, and one message names the file and each of them:
//
//   GameScene.csb: missing node "skil_banner/btn_skil3/bar"; node "btnget" is a Sprite, not a
//   Button
//
//   LayoutNodes nodes = LayoutNodes::load("StageStartLayer.csb");
//   Node* panel = nodes.require("Panel_main");
//   auto* ok = nodes.require<ui::Button>("Panel_main/btn_ok");
//   if (!nodes.report()) return false;  // the message is on stderr
//
// A LayoutNodes is a handle: its copies and its parts (part("topbar"), whose
// paths start below that node) add to one shared list, and a part names what
// it misses by the full path from the layout's root. A file that does not
// load, or a part whose node is missing, is one problem; the lookups below
// it give null without adding more.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace engine {
class Sprite;
class ParticleSystemQuad;
namespace ui {
class Widget;
class Panel;
class Button;
class Text;
class TextBMFont;
class ImageView;
class ScrollView;
class ListView;

// The type name a layout file gives each kind of node, for the messages.
template <class T>
inline constexpr const char* kNodeKind = nullptr;
template <>
inline constexpr const char* kNodeKind<Node> = "Node";
template <>
inline constexpr const char* kNodeKind<Sprite> = "Sprite";
template <>
inline constexpr const char* kNodeKind<ParticleSystemQuad> = "ParticleSystem";
template <>
inline constexpr const char* kNodeKind<Widget> = "widget";
template <>
inline constexpr const char* kNodeKind<Panel> = "Panel";
template <>
inline constexpr const char* kNodeKind<Button> = "Button";
template <>
inline constexpr const char* kNodeKind<Text> = "Text";
template <>
inline constexpr const char* kNodeKind<TextBMFont> = "TextBMFont";
template <>
inline constexpr const char* kNodeKind<ImageView> = "ImageView";
template <>
inline constexpr const char* kNodeKind<ScrollView> = "ScrollView";
template <>
inline constexpr const char* kNodeKind<ListView> = "ListView";

class LayoutNodes {
public:
    // Reads and builds the layout through the search paths; a file that is
    // missing or no layout is recorded with the loader's reason.
    static LayoutNodes load(std::string_view layoutName);
    // Looks into a tree loaded before; `source` names it in the message. A
    // null root is recorded as missing.
    LayoutNodes(Node* root, std::string source);

    // The layout's root (or the part's node); null when there is none.
    Node* root() const { return root_; }

    // The node at `path`, which must be there and be a T; otherwise null and
    // the problem recorded.
    template <class T = Node>
    T* require(std::string_view path) {
        static_assert(kNodeKind<T> != nullptr, "name this node type in kNodeKind");
        Node* node = lookUp(path, true);
        if (!node) return nullptr;
        T* typed = dynamic_cast<T*>(node);
        if (!typed) recordWrongKind(path, *node, kNodeKind<T>);
        return typed;
    }
    // The node at `path` if it is there and a T; nothing is recorded.
    template <class T = Node>
    T* find(std::string_view path) const {
        return dynamic_cast<T*>(lookUp(path, false));
    }
    // The required node at `path`, to look below it with paths of its own.
    LayoutNodes part(std::string_view path);

    bool complete() const { return state_->problems.empty(); }
    // "<source>: <problem>; <problem>", empty when complete.
    std::string message() const;
    // Writes the message on stderr when something is missing; true when complete.
    bool report() const;
    // The same, but a message this process has written before is not written
    // again: for parts a screen only draws and can do without, checked each
    // time the screen is built.
    bool reportOnce() const;

private:
    struct State {
        std::string source;
        RefPtr<Node> loaded;
        std::vector<std::string> problems;
    };

    LayoutNodes(std::shared_ptr<State> state, Node* root, std::string prefix);
    Node* lookUp(std::string_view path, bool required) const;
    void record(std::string problem) const;
    void recordWrongKind(std::string_view path, const Node& found, const char* wanted) const;

    std::shared_ptr<State> state_;
    Node* root_ = nullptr;
    // Where root_ sits in the layout ("topbar/"); empty at the root.
    std::string prefix_;
    // This handle stands for a node that is missing: lookups below it are quiet.
    bool absent_ = false;
};

}  // namespace ui
}  // namespace engine
