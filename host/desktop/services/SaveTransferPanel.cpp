#include "host/desktop/services/SaveTransferPanel.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameSceneRoutes.h"
#include "game/rules/SaveCode.h"
#include "game/ui/EffectSound.h"
#include "game/ui/HeadsCheckpoint.h"
#include "game/ui/Msgbox.h"
#include "game/ui/TopBarLayer.h"
#include "host/desktop/services/PanelParts.h"

namespace {

using namespace engine::ui;

using PanelParts::kFont;
using PanelParts::kInk;
using PanelParts::kRefusal;

// Whole pixels around the stretched middle: the ribbon stays in the top edge, and
// the default thirds (fractions of the picture) left a seam across the box.
const engine::Rect kBoxInsets{40, 100, 460, 240};

using PanelParts::kCentreX;
constexpr float kBoxWidth = 580;
constexpr float kInnerWidth = 520;
constexpr float kCodeViewHeight = 420;
constexpr float kCodeFontSize = 18;
constexpr float kFieldHeight = 72;
// A file a little longer than a code may still hold one (a line end or two).
constexpr size_t kFileSlack = 64;

struct BoxLayout {
    float height;
    float titleY;
};
constexpr BoxLayout kExportBox{820, 960};
constexpr BoxLayout kImportBox{620, 860};

std::string fileNote(const std::string& path, bool written) {
    return (written ? "代码也已写入文件：\n" : "代码没能写入文件：\n") + path;
}

}  // namespace

SaveTransferPanel* SaveTransferPanel::open(Kind kind) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || shown()) return nullptr;
    auto panel = engine::makeRef<SaveTransferPanel>();
    SaveTransferPanel* opened = panel.get();
    panel->build(kind);
    scene->addChild(std::move(panel), kZOrder, kNodeName);
    if (opened->field_) opened->field_->attachWithIME();
    return opened;
}

SaveTransferPanel* SaveTransferPanel::shown() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<SaveTransferPanel>(kNodeName) : nullptr;
}

std::string SaveTransferPanel::codeFilePath() {
    return engine::FileUtils::instance().getWritablePath() + kCodeFile;
}

void SaveTransferPanel::build(Kind kind) {
    kind_ = kind;
    const BoxLayout& layout = kind == Kind::Export ? kExportBox : kImportBox;
    PanelParts::dimScreen(*this);
    addChild(PanelParts::box({kBoxWidth, layout.height}, {0.5f, 1}, {kCentreX, layout.titleY + 50},
                             &kBoxInsets));
    addChild(PanelParts::title(kind == Kind::Export ? kExportTitle : kImportTitle, 34,
                               {kCentreX, layout.titleY}));

    if (kind == Kind::Export) {
        buildExport();
    } else {
        buildImport();
    }
}

Button* SaveTransferPanel::addButton(const char* name, const char* caption, bool wide,
                                     engine::Vec2 at) {
    auto button = wide ? PanelParts::button(name, caption, "ui_btn_normal.png",
                                            "ui_btn_pressed.png", at, {300, 70})
                       : PanelParts::button(name, caption, "ui_btn_small_normal.png",
                                            "ui_btn_small_pressed.png", at);
    Button* added = button.get();
    addChild(std::move(button));
    return added;
}

void SaveTransferPanel::buildExport() {
    // The code carries the heads earned since the last save too.
    HeadsCheckpoint::save();
    const std::string code = SaveCode::exportCode(engine::KeyValueStore::shared());
    const std::string path = codeFilePath();
    const bool written = engine::FileUtils::instance().writeStringToFile(code + "\n", path);

    const float top = kExportBox.titleY - 45;
    addChild(
        PanelParts::text("把这段代码复制到另一台设备，在那里导入：", 22, {kCentreX, top}, kInk));

    auto view = ScrollView::create();
    view->setName("code_view");
    view->setDirection(ScrollDirection::VERTICAL);
    view->setContentSize({kInnerWidth, kCodeViewHeight});
    view->setPosition(kCentreX - kInnerWidth / 2, top - 25 - kCodeViewHeight);
    auto text = Text::create(
        code.size() > kShownCodeLength ? code.substr(0, kShownCodeLength) + "……" : code, kFont,
        kCodeFontSize);
    text->setName("txt_code");
    text->setTextColor(kInk);
    text->setTextAreaSize({kInnerWidth, 0});
    text->setAnchorPoint({0, 0});
    codeText_ = text.get();
    const engine::Size textSize = text->getContentSize();
    view->setInnerContainerSize({kInnerWidth, textSize.height});
    // The container is at least as tall as the view: a short code starts at its top.
    text->setPosition(0, view->getInnerContainerSize().height - textSize.height);
    view->getInnerContainer()->addChild(std::move(text));
    addChild(std::move(view));

    auto notice =
        PanelParts::text(fileNote(path, written), 20, {kCentreX, top - 25 - kCodeViewHeight - 60},
                         written ? kInk : kRefusal);
    notice->setTextAreaSize({kInnerWidth, 0});
    notice->setName("txt_notice");
    notice_ = notice.get();
    addChild(std::move(notice));

    Button* closeButton = addButton("btn_close", "关闭", false, {kCentreX, 260});
    closeButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) close();
    });
}

void SaveTransferPanel::buildImport() {
    const float top = kImportBox.titleY - 50;
    addChild(PanelParts::text("粘贴另一台设备导出的存档代码：", 22, {kCentreX, top}, kInk));

    const float fieldY = top - 75;
    // importCode refuses anything longer as too long: the cap cuts nothing it would take.
    field_ = PanelParts::addCodeField(*this, {kInnerWidth, kFieldHeight}, kPlaceholder, 24,
                                      SaveCode::kMaxCodeLength, {kCentreX, fieldY});
    field_->addEventListener([this](TextField*, TextField::EventType type) {
        if (type == TextField::EventType::SUBMIT) askToImport();
    });

    auto notice = PanelParts::text("", 20, {kCentreX, fieldY - 80}, kInk);
    notice->setTextAreaSize({kInnerWidth, 0});
    notice->setName("txt_notice");
    notice_ = notice.get();
    addChild(std::move(notice));

    Button* fileButton = addButton("btn_file", "从文件读取", true, {kCentreX, fieldY - 170});
    fileButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) readFile();
    });
    Button* importButton = addButton("btn_import", "导入", false, {220, fieldY - 280});
    importButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) askToImport();
    });
    Button* cancelButton = addButton("btn_cancel", "取消", false, {420, fieldY - 280});
    cancelButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) close();
    });
}

void SaveTransferPanel::tell(const std::string& text, bool refusal) {
    notice_->setTextColor(refusal ? kRefusal : kInk);
    notice_->setString(text);
}

void SaveTransferPanel::readFile() {
    if (!field_ || done_) return;
    EffectSound::play(EffectSound::kClick);
    const std::string path = codeFilePath();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        tell("没有找到文件：\n" + path, true);
        return;
    }
    // Measured before reading: a huge file dropped there by mistake is never loaded.
    if (size > SaveCode::kMaxCodeLength + kFileSlack) {
        tell(SaveCode::messageFor(SaveCode::Refusal::TooLong), true);
        return;
    }
    const auto text = engine::FileUtils::instance().getStringFromFile(path);
    if (!text) {
        tell("文件无法读取：\n" + path, true);
        return;
    }
    field_->setString(*text);
    tell("已读取文件：\n" + path, false);
}

void SaveTransferPanel::askToImport() {
    if (!field_ || done_) return;
    EffectSound::play(EffectSound::kClick);
    field_->detachWithIME();
    // Nothing to import asks nothing.
    const std::string& code = field_->getString();
    if (code.find_first_not_of(" \t") == std::string::npos) {
        tell(SaveCode::messageFor(SaveCode::Refusal::Empty), true);
        return;
    }
    tell("", false);
    Msgbox::getInstance()->openYesNoDialog(
        this, kQuestion, [this] { importNow(); }, nullptr);
}

void SaveTransferPanel::importNow() {
    if (done_) return;
    std::string detail;
    const SaveCode::Refusal refusal =
        SaveCode::importCode(field_->getString(), engine::KeyValueStore::shared(), &detail);
    if (refusal != SaveCode::Refusal::None) {
        // The first value out of range is enough to say why.
        std::string text = SaveCode::messageFor(refusal);
        if (!detail.empty()) text.append(1, '\n').append(detail, 0, detail.find('\n'));
        tell(text, true);
        Msgbox::getInstance()->openOKDialog(this, SaveCode::messageFor(refusal), nullptr);
        return;
    }
    done_ = true;
    // The bar keeps the heads in memory and writes them back: it must hold the new ones
    // before anything can save again.
    TopBarLayer::getInstance()->reset();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (GameScene* field = GameScene::running()) {
        field->restart_scene();
    } else {
        GameSceneRoutes::toFreshField();
    }
    // Told over the scene that is fading out; the new field follows it.
    engine::RefPtr<SaveTransferPanel> keep(this);
    removeFromParent();
    if (scene) Msgbox::getInstance()->openOKDialog(scene, kImported, nullptr);
}

void SaveTransferPanel::close() {
    if (done_) return;
    done_ = true;
    EffectSound::play(EffectSound::kClick);
    removeFromParent();
}
