#include "engine/ui/LayoutBuilder.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace engine::ui {
namespace {

using Json = nlohmann::json;

constexpr int kFormatVersion = 1;
// Keyframes past this frame are taken for a broken file (over four hours at 60 fps).
constexpr int kMaxFrame = 1'000'000;

struct Picture {
    std::string name;
    PictureSource source = PictureSource::File;
};

class TreeBuilder {
public:
    TreeBuilder(std::string_view sourceName, std::string* error)
        : sourceName_(sourceName), error_(error) {}

    // animationPath: names from the root down to this node, for the timeline;
    // none when a node on the way has no name.
    RefPtr<Node> buildNode(const Json& description, const std::string& path,
                           const std::optional<std::string>& animationPath, int depth);
    std::vector<TimelineTrack>& tracks() { return tracks_; }
    int lastKeyframe() const { return lastKeyframe_; }

private:
    RefPtr<Node> makeNode(const std::string& type, LayoutFields& f);
    void applyCommon(Node* node, LayoutFields& f);
    void applyWidget(Widget* widget, LayoutFields& f);
    bool readPicture(LayoutFields& f, std::string_view key, Picture& out);
    void readKeyframes(LayoutFields& f, const std::optional<std::string>& animationPath);
    void missing(const std::string& path, std::string_view what, const std::string& name);

    RefPtr<Node> makeSprite(LayoutFields& f);
    RefPtr<Node> makePanel(LayoutFields& f);
    RefPtr<Node> makeButton(LayoutFields& f);
    RefPtr<Node> makeImageView(LayoutFields& f);
    RefPtr<Node> makeText(LayoutFields& f);
    RefPtr<Node> makeTextBMFont(LayoutFields& f);
    RefPtr<Node> makeParticles(LayoutFields& f);
    void readScrolling(ScrollView* view, LayoutFields& f, bool listOnly);

    std::string_view sourceName_;
    std::string* error_;
    std::vector<TimelineTrack> tracks_;
    int lastKeyframe_ = 0;
};

void TreeBuilder::missing(const std::string& path, std::string_view what, const std::string& name) {
    std::fprintf(stderr, "%.*s: node \"%s\": %.*s \"%s\" not found\n", int(sourceName_.size()),
                 sourceName_.data(), path.c_str(), int(what.size()), what.data(), name.c_str());
}

RefPtr<Node> TreeBuilder::buildNode(const Json& description, const std::string& path,
                                    const std::optional<std::string>& animationPath, int depth) {
    if (depth > LayoutBuilder::kMaxDepth) {
        *error_ = "node \"" + path + "\": nested deeper than " +
                  std::to_string(LayoutBuilder::kMaxDepth) + " levels";
        return nullptr;
    }
    if (!description.is_object()) {
        *error_ = "node \"" + path + "\": must be an object";
        return nullptr;
    }
    LayoutFields f(description, path, error_);
    std::string type = "Node";
    f.readString("type", type);
    if (f.failed()) return nullptr;
    RefPtr<Node> node = makeNode(type, f);
    if (f.failed()) return nullptr;
    if (!node) {
        f.fail("type", "names no known node type: \"" + type + "\"");
        return nullptr;
    }
    applyCommon(node.get(), f);
    if (auto* widget = dynamic_cast<Widget*>(node.get())) applyWidget(widget, f);
    if (auto* list = dynamic_cast<ListView*>(node.get())) {
        readScrolling(list, f, true);
    } else if (auto* view = dynamic_cast<ScrollView*>(node.get())) {
        readScrolling(view, f, false);
    }
    readKeyframes(f, animationPath);
    if (f.failed()) return nullptr;

    const Json* children = f.find("children");
    if (!children) return node;
    if (!children->is_array()) {
        f.fail("children", "must be an array of nodes");
        return nullptr;
    }
    for (size_t i = 0; i < children->size(); ++i) {
        const Json& childDescription = (*children)[i];
        std::string childName;
        if (childDescription.is_object()) {
            auto it = childDescription.find("name");
            if (it != childDescription.end() && it->is_string()) childName = it->get<std::string>();
        }
        std::string label = childName.empty() ? "#" + std::to_string(i) : childName;
        // Unnamed nodes cannot be animated: the timeline finds its nodes by name.
        std::optional<std::string> childAnimationPath;
        if (animationPath && !childName.empty())
            childAnimationPath =
                animationPath->empty() ? childName : *animationPath + "/" + childName;
        RefPtr<Node> child =
            buildNode(childDescription, path + "/" + label, childAnimationPath, depth + 1);
        if (!child) return nullptr;
        if (auto* list = dynamic_cast<ListView*>(node.get())) {
            list->pushBackCustomItem(child);
        } else if (auto* view = dynamic_cast<ScrollView*>(node.get())) {
            view->getInnerContainer()->addChild(child, child->getLocalZOrder());
        } else {
            node->addChild(child, child->getLocalZOrder());
        }
    }
    if (auto* list = dynamic_cast<ListView*>(node.get()))
        list->jumpToTop();
    else if (auto* view = dynamic_cast<ScrollView*>(node.get()))
        view->jumpToTop();
    return node;
}

RefPtr<Node> TreeBuilder::makeNode(const std::string& type, LayoutFields& f) {
    static const std::map<std::string, RefPtr<Node> (TreeBuilder::*)(LayoutFields&), std::less<>>
        makers = {
            {"Sprite", &TreeBuilder::makeSprite},
            {"Panel", &TreeBuilder::makePanel},
            {"Button", &TreeBuilder::makeButton},
            {"ImageView", &TreeBuilder::makeImageView},
            {"Text", &TreeBuilder::makeText},
            {"TextBMFont", &TreeBuilder::makeTextBMFont},
            {"ParticleSystem", &TreeBuilder::makeParticles},
        };
    if (type == "Node") return Node::create();
    if (type == "ListView") return ListView::create();
    if (type == "ScrollView") return ScrollView::create();
    auto it = makers.find(type);
    if (it == makers.end()) return nullptr;
    return (this->*(it->second))(f);
}

void TreeBuilder::applyCommon(Node* node, LayoutFields& f) {
    std::string name;
    if (f.readString("name", name)) node->setName(name);
    int number = 0;
    if (f.readInt("tag", number)) node->setTag(number);
    if (f.readInt("z", number)) node->setLocalZOrder(number);
    Vec2 v;
    if (f.readVec2("anchor", v)) node->setAnchorPoint(v);
    Size size;
    if (f.readSize("size", size)) node->setContentSize(size);
    if (f.readVec2("position", v)) node->setPosition(v);
    if (f.readPair("scale", v)) node->setScale(v.x, v.y);
    float degrees = 0;
    if (f.readNumber("rotation", degrees)) node->setRotation(degrees);
    bool flag = false;
    if (f.readBool("visible", flag)) node->setVisible(flag);
    if (f.readBool("flipX", flag)) node->setFlippedX(flag);
    uint8_t opacity = 255;
    if (f.readByte("opacity", opacity)) node->setOpacity(opacity);
    Color3B color;
    if (f.readColor3("color", color)) node->setColor(color);
}

void TreeBuilder::applyWidget(Widget* widget, LayoutFields& f) {
    bool flag = false;
    if (f.readBool("touchEnabled", flag)) widget->setTouchEnabled(flag);
    if (f.readBool("swallowTouches", flag)) widget->setSwallowTouches(flag);
    if (f.readBool("enabled", flag)) widget->setEnabled(flag);
    if (f.readBool("bright", flag)) widget->setBright(flag);
}

bool TreeBuilder::readPicture(LayoutFields& f, std::string_view key, Picture& out) {
    const Json* v = f.find(key);
    if (!v) return false;
    if (v->is_string()) {
        out = {v->get<std::string>(), PictureSource::File};
        return true;
    }
    if (v->is_object() && v->size() == 1) {
        auto file = v->find("file");
        if (file != v->end() && file->is_string()) {
            out = {file->get<std::string>(), PictureSource::File};
            return true;
        }
        auto frame = v->find("frame");
        if (frame != v->end() && frame->is_string()) {
            out = {frame->get<std::string>(), PictureSource::SheetFrame};
            return true;
        }
    }
    f.fail(key, "must be a file name or {\"file\": name} or {\"frame\": name}");
    return false;
}

RefPtr<Node> TreeBuilder::makeSprite(LayoutFields& f) {
    RefPtr<Sprite> sprite = Sprite::create();
    std::string name;
    if (f.readString("file", name)) {
        if (auto picture = Sprite::create(name))
            sprite = picture;
        else
            missing(f.path(), "picture", name);
    } else if (f.readString("frame", name)) {
        if (auto picture = Sprite::createWithSpriteFrameName(name))
            sprite = picture;
        else
            missing(f.path(), "sheet frame", name);
    }
    bool flag = false;
    if (f.readBool("flipY", flag)) sprite->setFlippedY(flag);
    return sprite;
}

RefPtr<Node> TreeBuilder::makePanel(LayoutFields& f) {
    RefPtr<Panel> panel = Panel::create();
    // A panel in a layout is modal unless told otherwise: a screen whose panel
    // forgot to say so must not let taps through to the battlefield below.
    panel->setTouchEnabled(true);
    Color3B color;
    if (f.readColor3("backgroundColor", color)) panel->setBackgroundColor(color);
    uint8_t opacity = 255;
    if (f.readByte("backgroundOpacity", opacity)) panel->setBackgroundColorOpacity(opacity);
    bool flag = false;
    if (f.readBool("scale9", flag)) panel->setBackgroundImageScale9Enabled(flag);
    Rect insets;
    if (f.readRect("capInsets", insets)) panel->setBackgroundImageCapInsets(insets);
    Picture picture;
    if (readPicture(f, "backgroundImage", picture) &&
        !panel->setBackgroundImage(picture.name, picture.source))
        missing(f.path(), "picture", picture.name);
    return panel;
}

RefPtr<Node> TreeBuilder::makeButton(LayoutFields& f) {
    RefPtr<Button> button = Button::create();
    bool flag = false;
    if (f.readBool("scale9", flag)) button->setScale9Enabled(flag);
    Rect insets;
    if (f.readRect("capInsets", insets)) button->setCapInsets(insets);
    Picture picture;
    if (readPicture(f, "normal", picture) &&
        !button->loadTextureNormal(picture.name, picture.source))
        missing(f.path(), "picture", picture.name);
    if (readPicture(f, "pressed", picture) &&
        !button->loadTexturePressed(picture.name, picture.source))
        missing(f.path(), "picture", picture.name);
    if (readPicture(f, "disabled", picture) &&
        !button->loadTextureDisabled(picture.name, picture.source))
        missing(f.path(), "picture", picture.name);
    if (f.readBool("pressedZoom", flag)) button->setPressedActionEnabled(flag);
    float fontSize = 0;
    if (f.readNumber("titleFontSize", fontSize)) button->setTitleFontSize(fontSize);
    Color4B color;
    if (f.readColor4("titleColor", color)) button->setTitleColor(color);
    std::string text;
    if (f.readString("titleText", text)) button->setTitleText(text);
    if (f.readString("titleFont", text)) {
        button->setTitleFontName(text);
        if (!button->getTitleRenderer()->getLabel()) missing(f.path(), "font", text);
    }
    return button;
}

RefPtr<Node> TreeBuilder::makeImageView(LayoutFields& f) {
    RefPtr<ImageView> image = ImageView::create();
    bool flag = false;
    if (f.readBool("scale9", flag)) image->setScale9Enabled(flag);
    Rect insets;
    if (f.readRect("capInsets", insets)) image->setCapInsets(insets);
    Picture picture;
    if (readPicture(f, "image", picture) && !image->loadTexture(picture.name, picture.source))
        missing(f.path(), "picture", picture.name);
    return image;
}

RefPtr<Node> TreeBuilder::makeText(LayoutFields& f) {
    RefPtr<Text> text = Text::create();
    std::string s;
    if (f.readString("text", s)) text->setString(s);
    float number = 0;
    if (f.readNumber("fontSize", number)) {
        if (number > 0)
            text->setFontSize(number);
        else
            f.fail("fontSize", "must be above 0");
    }
    Color4B color;
    if (f.readColor4("textColor", color)) text->setTextColor(color);
    int width = 0;
    Color4B outline{0, 0, 0, 255};
    f.readColor4("outlineColor", outline);
    if (f.readInt("outlineWidth", width)) text->enableOutline(outline, std::clamp(width, 0, 64));
    if (f.readString("hAlign", s)) {
        static const std::map<std::string, TextHAlignment, std::less<>> kinds = {
            {"left", TextHAlignment::LEFT},
            {"center", TextHAlignment::CENTER},
            {"right", TextHAlignment::RIGHT}};
        auto it = kinds.find(s);
        if (it != kinds.end())
            text->setTextHorizontalAlignment(it->second);
        else
            f.fail("hAlign", "must be \"left\", \"center\" or \"right\"");
    }
    if (f.readString("vAlign", s)) {
        static const std::map<std::string, TextVAlignment, std::less<>> kinds = {
            {"top", TextVAlignment::TOP},
            {"center", TextVAlignment::CENTER},
            {"bottom", TextVAlignment::BOTTOM}};
        auto it = kinds.find(s);
        if (it != kinds.end())
            text->setTextVerticalAlignment(it->second);
        else
            f.fail("vAlign", "must be \"top\", \"center\" or \"bottom\"");
    }
    Size area;
    if (f.readSize("areaSize", area)) text->setTextAreaSize(area);
    if (f.readNumber("lineSpacing", number)) text->setLineSpacing(number);
    if (f.readNumber("maxWidth", number)) text->setMaxWidth(number);
    if (f.readString("font", s)) {
        text->setFontName(s);
        if (!text->getLabel()) missing(f.path(), "font", s);
    }
    return text;
}

RefPtr<Node> TreeBuilder::makeTextBMFont(LayoutFields& f) {
    RefPtr<TextBMFont> text = TextBMFont::create();
    std::string s;
    if (f.readString("text", s)) text->setString(s);
    if (f.readString("font", s) && !text->setFntFile(s)) missing(f.path(), "bitmap font", s);
    float width = 0;
    if (f.readNumber("maxWidth", width)) text->setMaxWidth(width);
    return text;
}

RefPtr<Node> TreeBuilder::makeParticles(LayoutFields& f) {
    std::string file;
    if (!f.readString("file", file)) {
        if (!f.failed()) f.fail("file", "is needed by a particle system");
        return Node::create();
    }
    if (auto particles = ParticleSystemQuad::create(file)) return particles;
    // An empty stand-in keeps the node's name and place in the tree.
    missing(f.path(), "particle file", file);
    return Node::create();
}

void TreeBuilder::readScrolling(ScrollView* view, LayoutFields& f, bool listOnly) {
    std::string s;
    if (f.readString("direction", s)) {
        static const std::map<std::string, ScrollDirection, std::less<>> kinds = {
            {"none", ScrollDirection::NONE},
            {"vertical", ScrollDirection::VERTICAL},
            {"horizontal", ScrollDirection::HORIZONTAL},
            {"both", ScrollDirection::BOTH}};
        auto it = kinds.find(s);
        if (it == kinds.end() || (listOnly && it->second != ScrollDirection::NONE &&
                                  it->second != ScrollDirection::VERTICAL))
            f.fail("direction", listOnly
                                    ? "must be \"vertical\" or \"none\""
                                    : "must be \"vertical\", \"horizontal\", \"both\" or \"none\"");
        else
            view->setDirection(it->second);
    }
    bool flag = false;
    if (f.readBool("inertia", flag)) view->setInertiaScrollEnabled(flag);
    if (auto* list = dynamic_cast<ListView*>(view)) {
        float margin = 0;
        if (f.readNumber("itemMargin", margin)) list->setItemsMargin(margin);
    } else {
        Size inner;
        if (f.readSize("innerSize", inner)) view->setInnerContainerSize(inner);
    }
}

void TreeBuilder::readKeyframes(LayoutFields& f, const std::optional<std::string>& animationPath) {
    const Json* all = f.find("keyframes");
    if (!all) return;
    if (!all->is_object()) {
        f.fail("keyframes", "must be an object of properties");
        return;
    }
    if (!animationPath) {
        f.fail("keyframes", "need a name on this node and on each node above it");
        return;
    }
    static const std::map<std::string, TimelineProperty, std::less<>> properties = {
        {"position", TimelineProperty::Position},
        {"scale", TimelineProperty::Scale},
        {"rotation", TimelineProperty::Rotation},
        {"opacity", TimelineProperty::Opacity},
        {"visible", TimelineProperty::Visible}};
    for (auto& [propertyName, list] : all->items()) {
        auto kind = properties.find(propertyName);
        if (kind == properties.end()) continue;  // unknown properties are ignored like any field
        const std::string key = "keyframes." + propertyName;
        if (!list.is_array()) {
            f.fail(key, "must be an array of {\"frame\", \"value\"}");
            return;
        }
        TimelineTrack track;
        track.nodePath = *animationPath;
        track.property = kind->second;
        for (const Json& entry : list) {
            Keyframe keyframe;
            std::string problem;
            LayoutFields kf(entry, f.path(), &problem);
            int frame = -1;
            bool ok =
                entry.is_object() && kf.readInt("frame", frame) && frame >= 0 && frame <= kMaxFrame;
            if (ok) {
                switch (track.property) {
                    case TimelineProperty::Position:
                        ok = kf.readVec2("value", keyframe.value);
                        break;
                    case TimelineProperty::Scale:
                        ok = kf.readPair("value", keyframe.value);
                        break;
                    case TimelineProperty::Rotation:
                        ok = kf.readNumber("value", keyframe.value.x);
                        break;
                    case TimelineProperty::Opacity: {
                        uint8_t o = 0;
                        ok = kf.readByte("value", o);
                        keyframe.value.x = o;
                        break;
                    }
                    case TimelineProperty::Visible: {
                        bool b = false;
                        ok = kf.readBool("value", b);
                        keyframe.value.x = b ? 1.0f : 0.0f;
                        break;
                    }
                }
            }
            if (!ok) {
                f.fail(key,
                       "holds a keyframe that is not {\"frame\": 0-1000000, \"value\": ...} "
                       "of the property's kind");
                return;
            }
            keyframe.frame = frame;
            track.keyframes.push_back(keyframe);
        }
        std::sort(track.keyframes.begin(), track.keyframes.end(),
                  [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
        for (size_t i = 1; i < track.keyframes.size(); ++i) {
            if (track.keyframes[i].frame == track.keyframes[i - 1].frame) {
                f.fail(key,
                       "has two keyframes on frame " + std::to_string(track.keyframes[i].frame));
                return;
            }
        }
        if (track.keyframes.empty()) continue;
        lastKeyframe_ = std::max(lastKeyframe_, track.keyframes.back().frame);
        tracks_.push_back(std::move(track));
    }
}

}  // namespace

LayoutBuilder::Result LayoutBuilder::build(std::string_view text, std::string_view sourceName) {
    Result result;
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        result.error = std::string("not JSON: ") + e.what();
        return result;
    }
    if (!document.is_object()) {
        result.error = "the file must hold one object";
        return result;
    }
    std::string error;
    LayoutFields top(document, "", &error);
    int version = kFormatVersion;
    if (top.readInt("version", version) && version != kFormatVersion)
        top.fail("version", "is " + std::to_string(version) + "; this build reads version " +
                                std::to_string(kFormatVersion));
    const Json* rootDescription = top.find("root");
    if (!rootDescription && error.empty()) error = "no \"root\" node";
    if (!error.empty()) {
        result.error = error;
        return result;
    }

    TreeBuilder builder(sourceName, &error);
    std::string rootName = "root";
    if (rootDescription->is_object()) {
        auto it = rootDescription->find("name");
        if (it != rootDescription->end() && it->is_string() && !it->get<std::string>().empty())
            rootName = it->get<std::string>();
    }
    RefPtr<Node> root = builder.buildNode(*rootDescription, rootName, std::string(), 0);
    if (!root) {
        result.error = error.empty() ? "the root node could not be built" : error;
        return result;
    }

    float frameRate = LayoutTimeline::kDefaultFrameRate;
    int duration = builder.lastKeyframe();
    if (const Json* timeline = top.find("timeline")) {
        LayoutFields t(*timeline, "timeline", &error);
        if (!timeline->is_object()) {
            error = "\"timeline\" must be an object";
        } else {
            if (t.readNumber("frameRate", frameRate) && frameRate <= 0)
                t.fail("frameRate", "must be above 0");
            if (t.readInt("duration", duration) && (duration < 0 || duration > kMaxFrame))
                t.fail("duration", "must be from 0 to 1000000");
        }
        if (!error.empty()) {
            result.error = error;
            return result;
        }
    }
    result.root = root;
    result.timeline = LayoutTimeline::create(frameRate, duration, std::move(builder.tracks()));
    return result;
}

}  // namespace engine::ui
