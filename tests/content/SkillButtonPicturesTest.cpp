// Each skill button of the battlefield shows the icon of the skill it fires: the slot's fighter
// and skill number name one entry of that fighter's skill file, whose icon the status screen shows
// beside the same skill, and the button in GameScene.csb carries that picture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ContentFiles.h"
#include "game/skills/SkillSlots.h"

namespace {

using nlohmann::json;

json readJson(const std::string& name) {
    auto path = content::locate(name);
    if (!path) return json();
    return json::parse(content::readFile(*path), nullptr, false);
}

// The first node of the tree with that name, or null.
const json* findNode(const json& node, const std::string& name) {
    if (!node.is_object()) return nullptr;
    if (node.value("name", "") == name) return &node;
    for (const char* below : {"root", "children"}) {
        auto nodes = node.find(below);
        if (nodes == node.end()) continue;
        if (nodes->is_object())
            if (const json* found = findNode(*nodes, name)) return found;
        if (nodes->is_array())
            for (const json& child : *nodes)
                if (const json* found = findNode(child, name)) return found;
    }
    return nullptr;
}

TEST(SkillButtonPictures, EachSlotShowsTheIconOfTheSkillItFires) {
    const json layout = readJson("GameScene.csb");
    ASSERT_TRUE(layout.is_object()) << "GameScene.csb";
    for (int slot = SkillSlots::kFirst; slot <= SkillSlots::kLast; ++slot) {
        const int fighter = SkillSlots::fighterOf(slot);
        const int skill = SkillSlots::skillOf(slot);
        const json skills = readJson(content::formatName("player%d_skils.json", fighter));
        ASSERT_TRUE(skills.is_array() && int(skills.size()) >= skill)
            << "player" << fighter << "_skils.json";
        const std::string icon = skills[size_t(skill - 1)].value("filename", "");
        const json* button = findNode(layout, content::formatName("btn_skil%d", slot));
        ASSERT_NE(button, nullptr) << "btn_skil" << slot;
        EXPECT_EQ(button->value("normal", ""), icon)
            << "slot " << slot << " fires skill " << skill << " of fighter " << fighter;
    }
}

}  // namespace
