#include "host/desktop/services/DesktopReviewPanel.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/platform/HostInbound.h"
#include "host/desktop/services/PanelParts.h"

namespace {

using namespace engine::ui;

using PanelParts::kInk;
using PanelParts::kRefusal;

using PanelParts::kCentreX;

constexpr float kBoxWidth = 580, kBoxHeight = 560;
constexpr float kFieldWidth = 460, kFieldHeight = 72;

struct PanelButton {
    const char* name;
    const char* caption;
    const char* normal;
    const char* pressed;
    engine::Vec2 at;
};

const PanelButton kStoreButton{
    "btn_store", "打开商店页面", "ui_btn_normal.png", "ui_btn_pressed.png", {kCentreX, 730}};
const PanelButton kOkButton{
    "btn_ok", "确定", "ui_btn_small_normal.png", "ui_btn_small_pressed.png", {220, 400}};
const PanelButton kCancelButton{
    "btn_cancel", "取消", "ui_btn_small_normal.png", "ui_btn_small_pressed.png", {420, 400}};

engine::RefPtr<Button> makeButton(const PanelButton& spec) {
    return PanelParts::button(spec.name, spec.caption, spec.normal, spec.pressed, spec.at);
}

std::string withoutSurroundingSpaces(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

bool DesktopReviewPanel::open() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || shown()) return false;
    auto panel = engine::makeRef<DesktopReviewPanel>();
    panel->build();
    scene->addChild(panel, kZOrder, kNodeName);
    // Ready for typing at once, as the phone's page opens with its keyboard.
    panel->field_->attachWithIME();
    return true;
}

DesktopReviewPanel* DesktopReviewPanel::shown() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<DesktopReviewPanel>(kNodeName) : nullptr;
}

void DesktopReviewPanel::build() {
    PanelParts::dimScreen(*this);
    addChild(PanelParts::box({kBoxWidth, kBoxHeight}, {0.5f, 0.5f}, {kCentreX, 600}));
    addChild(PanelParts::title(kTitle, 34, {kCentreX, 830}));

    auto store = makeButton(kStoreButton);
    store->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) notice_->setString(kNoStoreText);
    });
    addChild(store);

    addChild(PanelParts::text("特典码", 28, {kCentreX, 640}, kInk));

    field_ = PanelParts::addCodeField(*this, {kFieldWidth, kFieldHeight}, kPlaceholder, 30,
                                      kCodeMaxLength, {kCentreX, 570});
    field_->addEventListener([this](TextField*, TextField::EventType type) {
        if (type == TextField::EventType::SUBMIT) submit();
        if (type == TextField::EventType::INSERT_TEXT) notice_->setString("");
    });

    auto notice = PanelParts::text("", 24, {kCentreX, 495}, kRefusal);
    notice->setTextAreaSize({kBoxWidth - 60, 0});
    notice->setName("txt_notice");
    notice_ = notice.get();
    addChild(notice);

    auto ok = makeButton(kOkButton);
    ok->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) submit();
    });
    addChild(ok);
    auto cancelButton = makeButton(kCancelButton);
    cancelButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) cancel();
    });
    addChild(cancelButton);
}

void DesktopReviewPanel::submit() {
    if (answered_) return;
    const std::string code = withoutSurroundingSpaces(field_->getString());
    if (code.empty()) {
        notice_->setString(kEmptyCodeText);
        field_->attachWithIME();
        return;
    }
    answered_ = true;
    HostInbound::tokutencode(code);
    removeFromParent();
}

void DesktopReviewPanel::cancel() {
    if (answered_) return;
    answered_ = true;
    removeFromParent();
}
