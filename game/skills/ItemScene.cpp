/*
 * Builds the rows of the artifact list from the levels saved in the key-value store and the
 * artifact data held by the rules controller. The two require methods name the layout nodes that
 * init and addRow later fetch by the same names. init must have cached the description label
 * before fillList runs, because fillList hides that label once there is something to list.
 */
#include "game/skills/ItemScene.h"

#include <string>

#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/rules/EffectText.h"
#include "game/rules/ModelItem.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/LocalizedString.h"

namespace {

using engine::Node;
using engine::RefPtr;

constexpr const char* kDescriptionKey = "item_setumei";

// A key that was never written reads as 0, which fillList takes as not owned.
int artifactLevel(int id) {
    return engine::KeyValueStore::shared().getInt(KeyPattern::format(keys::artifact_lv, id), 0);
}

}  // namespace

RefPtr<ItemScene> ItemScene::create() { return engine::makeRef<ItemScene>(); }

ItemScene::ItemScene() : ListPanel(kLayout, kRowLayout) {}

void ItemScene::requireMainNodes(engine::ui::LayoutNodes& main) {
    main.require<engine::ui::Text>("lbl_setumei");
}

// addRow uses these nodes without a null check, so a name changed here or in the layout must
// change there too.
void ItemScene::requireRowNodes(engine::ui::LayoutNodes& row) {
    row.require<engine::ui::Text>("txt_name");
    row.require<engine::Sprite>("skil_icon");
    row.require<engine::ui::Text>("txt_level");
    row.require<engine::ui::Text>("txt_lv");
}

bool ItemScene::init() {
    // The base class goes first, since getScroll is used straight after it.
    if (!ListPanel::init()) return false;
    description_ =
        getScroll()->getChildByName("Panel_main")->getChildByName<engine::ui::Text>("lbl_setumei");
    description_->setString(LocalizedString::getInstance()->getString(kDescriptionKey, ""));
    return true;
}

void ItemScene::fillList() {
    const OssanController* rules = OssanController::getInstance();
    bool anyRow = false;
    // Ids start at 1 and the bound is included, so an artifact with id 22 stays unlisted until
    // kArtifacts is raised.
    for (int id = 1; id <= kArtifacts; ++id) {
        const int level = artifactLevel(id);
        if (level == 0) continue;
        // An owned artifact the data file lacks has nothing to show.
        const ModelItem* artifact = rules->getArtifact(id);
        if (!artifact) continue;
        addRow(*artifact, level);
        anyRow = true;
    }
    if (anyRow) description_->setVisible(false);
}

void ItemScene::addRow(const ModelItem& artifact, int level) {
    RefPtr<Node> row = newRow();
    if (!row) return;

    // Without a file name the icon keeps the picture the row layout gave it.
    if (!artifact.filename.empty())
        row->getChildByName<engine::Sprite>("skil_icon")->setTexture(artifact.filename);
    row->getChildByName<engine::ui::Text>("txt_name")->setString(artifact.name);
    // The names mislead: txt_lv takes the level, such as "lv.3", while txt_level takes the effect
    // text.
    row->getChildByName<engine::ui::Text>("txt_lv")->setString("lv." + std::to_string(level));
    // The effect text is data: it is filled, never used as a printf format.
    row->getChildByName<engine::ui::Text>("txt_level")
        ->setString(EffectText::fill(artifact.kouka, static_cast<double>(artifact.valueAt(level))));
    // The row is moved into the list, so fill it before this point.
    getList()->pushBackCustomItem(std::move(row));
}
