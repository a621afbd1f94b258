// The roster at a glance, for a person to look at: every boss's battle picture with its list icon
// and name, and every artifact's icon with its name, drawn by the game's renderer from res/ the
// way the screens draw them, one cell at a time, and kept as two pictures (their paths are
// printed). Each cell is also probed: a picture that failed to draw leaves its cell bare.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "ContentFiles.h"
#include "GameResources.h"
#include "engine/render/Label.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace {

using content::GameResources;
using nlohmann::json;

constexpr float kScreenHeight = 1136;
constexpr engine::Color4B kInk{27, 20, 16, 255};

json readRecords(const std::string& name) {
    auto path = content::locate(name);
    if (!path) return json();
    return json::parse(content::readFile(*path), nullptr, false);
}

engine::RefPtr<engine::Label> nameLabel(const std::string& text, float size, float x, float y) {
    auto label = engine::Label::createWithTTF(text, "font/main.ttf", size);
    if (!label) return nullptr;
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline(kInk, 2);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(x, y);
    return label;
}

engine::RefPtr<engine::Sprite> picture(const std::string& file, engine::Vec2 anchor,
                                       engine::Vec2 at, float scale = 1) {
    auto sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    sprite->setScale(scale);
    return sprite;
}

// Adds a node to a cell; a picture or a font that failed to load fails the test.
void place(engine::Node& cell, engine::RefPtr<engine::Node> node, const std::string& what) {
    ASSERT_NE(node, nullptr) << what;
    cell.addChild(node);
}

// A sheet of cells of one size, each drawn alone at the top of the screen and copied in.
class ContactSheet {
public:
    ContactSheet(int columns, int count, int cellWidth, int cellHeight, engine::Color4B ground)
        : columns_(columns), width_(cellWidth), height_(cellHeight), ground_(ground),
          sheet_(columns * cellWidth, ((count + columns - 1) / columns) * cellHeight) {
        const uint8_t fill[4] = {ground.r, ground.g, ground.b, ground.a};
        for (size_t i = 0; i < sheet_.rgba.size(); ++i) sheet_.rgba[i] = fill[i % 4];
    }

    // Draws one cell; `fill` adds its nodes to a node whose origin is the cell's lower left.
    // Returns how many of its pixels are not the ground.
    size_t drawCell(int index, const std::function<void(engine::Node&)>& fill) {
        auto cell = engine::Node::create();
        cell->setPosition(0, kScreenHeight - float(height_));
        fill(*cell);
        GameResources::renderer().renderNode(cell.get(), ground_);
        const engine::PixelImage frame = GameResources::renderer().frame();
        const int left = (index % columns_) * width_, top = (index / columns_) * height_;
        size_t inked = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const uint8_t* from = frame.pixel(x, y);
                uint8_t* to = sheet_.pixel(left + x, top + y);
                for (int k = 0; k < 4; ++k) to[k] = from[k];
                inked += from[0] != ground_.r || from[1] != ground_.g || from[2] != ground_.b;
            }
        return inked;
    }

    void save(const char* name) {
        const auto folder = std::filesystem::temp_directory_path() / "kk-roster-sheets";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(engine::RenderDevice::current()->savePng(sheet_, path)) << path;
        std::printf("%s\n", path.c_str());
    }

private:
    int columns_, width_, height_;
    engine::Color4B ground_;
    engine::PixelImage sheet_;
};

TEST(RosterContactSheet, EveryBossWithItsIconAndName) {
    const json records = readRecords("boss.json");
    ASSERT_TRUE(records.is_array() && !records.empty());
    constexpr int kWidth = 260, kHeight = 420;
    constexpr float kFigureScale = 0.6f;  // 240 of the picture's 400
    ContactSheet sheet(6, int(records.size()), kWidth, kHeight, {92, 116, 78, 255});
    for (size_t i = 0; i < records.size(); ++i) {
        const json& boss = records[i];
        const std::string title = std::to_string(boss.value("id", 0)) + " " + boss.value("name", "");
        const size_t inked = sheet.drawCell(int(i), [&](engine::Node& cell) {
            const std::string figure = boss.value("filename", ""), icon = boss.value("icon", "");
            place(cell, picture(figure, {0.5f, 1}, {kWidth / 2.0f, kHeight - 6.0f}, kFigureScale),
                  figure);
            place(cell, nameLabel(title, 20, kWidth / 2.0f, kHeight - 268.0f), title);
            place(cell, picture(icon, {0.5f, 0}, {kWidth / 2.0f, 10}), icon);
        });
        EXPECT_GT(inked, size_t(kWidth * kHeight / 4)) << title;
    }
    sheet.save("boss_contact_sheet.png");
}

TEST(RosterContactSheet, EveryArtifactWithItsName) {
    const json records = readRecords("item.json");
    ASSERT_TRUE(records.is_array() && !records.empty());
    constexpr int kWidth = 180, kHeight = 150;
    ContactSheet sheet(7, int(records.size()), kWidth, kHeight, {243, 231, 201, 255});
    for (size_t i = 0; i < records.size(); ++i) {
        const json& artifact = records[i];
        const std::string name = artifact.value("name", "");
        const size_t inked = sheet.drawCell(int(i), [&](engine::Node& cell) {
            const std::string file = artifact.value("filename", "");
            place(cell, picture(file, {0.5f, 1}, {kWidth / 2.0f, kHeight - 6.0f}), file);
            place(cell, nameLabel(name, 18, kWidth / 2.0f, 24), name);
        });
        EXPECT_GT(inked, size_t(kWidth * kHeight / 10)) << name;
    }
    sheet.save("artifact_icons.png");
}

}  // namespace
