/*
 * Lists the owned artifacts as rows, joining two sources: the stored level decides ownership, and
 * the rules data gives name, picture and effect text. init loads and checks both layouts and parks
 * the scroll node out of sight; the first update then builds the rows and starts the fade and the
 * slide. The checks must come first, because the later lookups by name use their results without a
 * null test.
 */
#include "game/menus/ItemScene.h"

#include <string>

#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/LayoutReader.h"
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
// Where the slide begins: 1136 units below the resting place {0, 0} that buildList moves to.
constexpr engine::Vec2 kOffScreen{0, -1136};
constexpr float kFadeInSeconds = 0.1f;
constexpr float kSlideInSeconds = 0.3f;

// Everything the panel and its rows look up, asked for once: a damaged
// layout opens no panel and is named on stderr.
bool holdsListNodes(Node* main) {
    engine::ui::LayoutNodes nodes(main, ItemScene::kLayout);
    nodes.require<engine::ui::Widget>("Panel_bg");
    nodes.require<engine::ui::Widget>("Panel_scroll");
    nodes.require<engine::ui::Widget>("Panel_scroll/Panel_main");
    nodes.require<engine::ui::Text>("Panel_scroll/Panel_main/lbl_setumei");
    nodes.require<engine::ui::Widget>("Panel_scroll/Panel_ui");
    nodes.require<engine::ui::ListView>("Panel_scroll/Panel_ui/ListView");
    return nodes.report();
}

// Loads one row layout only to test it, so that addRow can use the four named children unchecked.
bool holdsRowNodes() {
    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(ItemScene::kRowLayout);
    engine::ui::LayoutNodes row = nodes.part("Panel_bg");
    row.require<engine::ui::Text>("txt_name");
    row.require<engine::Sprite>("skil_icon");
    row.require<engine::ui::Text>("txt_level");
    row.require<engine::ui::Text>("txt_lv");
    return nodes.report();
}

// A level never stored reads as 0, which buildList takes as not owned.
int artifactLevel(int id) {
    return engine::KeyValueStore::shared().getInt(KeyPattern::format(keys::artifact_lv, id), 0);
}

}  // namespace

RefPtr<ItemScene> ItemScene::create() { return engine::makeRef<ItemScene>(); }

ItemScene::~ItemScene() {
    // list_ is set only after the layout checks in init, so it is still null if those failed.
    if (list_) list_->removeAllItems();
    if (main_) main_->removeFromParent();
}

bool ItemScene::init() {
    if (!Layer::init()) return false;
    main_ = engine::ui::loadLayout(kLayout);
    if (!main_ || !holdsListNodes(main_.get()) || !holdsRowNodes()) return false;
    main_->setName("main");
    // Invisible until buildList runs FadeIn; without that action the panel would stay unseen.
    main_->setOpacity(0);
    addChild(main_);

    scroll_ = main_->getChildByName("Panel_scroll");
    Node* ui = scroll_->getChildByName("Panel_ui");
    Node* panel = scroll_->getChildByName("Panel_main");
    // Touches outside the list go on to the panel's background behind.
    for (Node* node : {scroll_, ui, panel})
        static_cast<engine::ui::Widget*>(node)->setSwallowTouches(false);
    list_ = ui->getChildByName<engine::ui::ListView>("ListView");
    description_ = panel->getChildByName<engine::ui::Text>("lbl_setumei");
    description_->setString(LocalizedString::getInstance()->getString(kDescriptionKey, ""));

    scroll_->setPosition(kOffScreen);
    scheduleUpdate();
    return true;
}

void ItemScene::update(float) {
    // A further call ends here, so the rows cannot be added twice.
    if (listBuilt_) return;
    listBuilt_ = true;
    unscheduleUpdate();
    buildList();
}

void ItemScene::buildList() {
    main_->runAction(engine::FadeIn::create(kFadeInSeconds));
    const OssanController* rules = OssanController::getInstance();
    bool anyRow = false;
    // Ids start at 1 and include kArtifacts. Stored levels 0, 3 and 1 for ids 1, 2 and 3 give rows
    // for ids 2 and 3, in that order.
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
    scroll_->runAction(engine::MoveTo::create(kSlideInSeconds, {0, 0}));
}

void ItemScene::addRow(const ModelItem& artifact, int level) {
    RefPtr<Node> layout = engine::ui::loadLayout(kRowLayout);
    RefPtr<Node> row = layout ? layout->getChildByName("Panel_bg") : nullptr;
    if (!row) return;
    // row keeps the node alive after it leaves layout, which is released when this call ends.
    row->removeFromParent(false);

    // With no filename the icon keeps whatever the row layout gave it.
    if (!artifact.filename.empty())
        row->getChildByName<engine::Sprite>("skil_icon")->setTexture(artifact.filename);
    row->getChildByName<engine::ui::Text>("txt_name")->setString(artifact.name);
    row->getChildByName<engine::ui::Text>("txt_lv")->setString("lv." + std::to_string(level));
    // The effect text is data: it is filled, never used as a printf format.
    row->getChildByName<engine::ui::Text>("txt_level")
        ->setString(EffectText::fill(artifact.kouka, static_cast<double>(artifact.valueAt(level))));
    list_->pushBackCustomItem(std::move(row));
}
