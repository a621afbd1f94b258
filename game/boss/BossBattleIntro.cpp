// The boss's intro: a band opens across the field, dust drifts by, the boss
// walks in and its name card bursts onto the screen; then a white flash, the
// boss on the field and the conversation before the fight.
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Text.h"
#include "game/battle/BossTarget.h"
#include "game/boss/BossBattle.h"
#include "game/rules/ModelBoss.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"
#include "game/ui/Whiteout.h"

namespace {

using engine::Node;
using engine::Vec2;

// Measured from the start of playIntro(), the band is open at 0.3 s, the boss has stepped in at
// 1.3 s, the card holds until 4.3 s and the layer is gone at 4.45 s. The dust (to 5.3 s) and the
// boss's slow walk (to 4.8 s) are set to last longer, so neither comes to a stop on screen.
constexpr float kBandSeconds = 0.3f;
constexpr float kDustSeconds = 5.0f;
constexpr float kLargeDustLag = 0.01f;
constexpr Vec2 kSmallDustRun{-1000, 0};
constexpr Vec2 kLargeDustRun{-2000, 0};
constexpr Vec2 kStepIn{200, 568};
constexpr float kStepInSeconds = 1.0f;
constexpr float kStepInRate = 2.0f;
constexpr Vec2 kStandAt{300, 568};
constexpr float kStandSeconds = 3.5f;
constexpr float kCardFrom = 4.0f;
constexpr float kCardHidden = 0.01f;
constexpr float kCardSeconds = 0.5f;
constexpr float kCardPeriod = 0.1f;
constexpr float kCardHold = 2.5f;
constexpr float kFlashSeconds = 0.2f;
constexpr float kIntroFadeSeconds = 0.15f;
// Long names still fit the card.
constexpr size_t kLongName = 5, kLongerName = 7;
// Taken off the layout's font size: a name of 5 characters keeps it, 6 or 7 lose 14, and 8 or more
// lose 24.
constexpr float kLongNameShrink = 14, kLongerNameShrink = 24;

// Plain pointers into the loaded layout, copied into the callbacks. They own nothing and are good
// only while the intro layer is on the field.
struct IntroNodes {
    Node* layer = nullptr;
    Node* name = nullptr;
    engine::Sprite* sprite = nullptr;
    Node* band = nullptr;
    Node* largeDust = nullptr;
    Node* smallDust = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* subtitle = nullptr;
};

// Looks up every node before asking for the report, and fills in the layer only on success, so the
// caller must not use the result when this returns false.
bool findIntro(engine::ui::LayoutNodes& nodes, IntroNodes& found) {
    engine::ui::LayoutNodes panel = nodes.part("Panel_bg");
    found.name = panel.require("boss_name");
    found.sprite = panel.require<engine::Sprite>("boss_sprite");
    found.band = panel.require("obiwan");
    found.largeDust = panel.require("Panel_tubudai");
    found.smallDust = panel.require("Panel_tubusyo");
    found.title = panel.require<engine::ui::Text>("boss_name/txt_name");
    found.subtitle = panel.require<engine::ui::Text>("boss_name/txt_subname");
    if (!nodes.report()) return false;
    found.layer = nodes.root();
    return true;
}

// The shrink works on the size the layout was loaded with. Each intro loads a fresh layout, so it
// does not add up from one battle to the next.
void showNameCard(const IntroNodes& intro, const ModelBoss& record) {
    intro.title->setString(record.name);
    const size_t length = BossBattle::characters(record.name.c_str());
    // The longer limit is tested first, because a name of 8 characters would pass the shorter test
    // too.
    if (length > kLongerName)
        intro.title->setFontSize(intro.title->getFontSize() - kLongerNameShrink);
    else if (length > kLongName)
        intro.title->setFontSize(intro.title->getFontSize() - kLongNameShrink);
    intro.subtitle->setString(record.namesub);
    // Replaces the tiny hidden scale: the card appears at four times its size and the caller's
    // action brings it down to 1.
    intro.name->setScale(kCardFrom);
    intro.name->setVisible(true);
    EffectSound::play(BossBattle::kNameSound);
}

}  // namespace

// The record must not be null; begin() has checked it. The steps are chained by callbacks, each
// starting the next when its own action is done.
void BossBattle::playIntro(Battlefield& field, engine::RefPtr<ModelBoss> record) {
    // The loaded layout lives as long as this handle, until it is on the field.
    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(kIntroLayout);
    IntroNodes intro;
    if (!findIntro(nodes, intro)) {
        finishIntro(field);
        return;
    }
    intro.layer->setName(kIntroName);
    field.mainLayout->addChild(intro.layer, kOverlayOrder);

    intro.name->setScale(kCardHidden);
    intro.name->setVisible(false);
    intro.sprite->setTexture(record->filename);

    Battlefield* on = &field;
    // The record is captured by reference count because its name is read only when the card
    // appears, about 1.3 s after this call returns.
    auto card = engine::CallFunc::create([intro, record, on] {
        showNameCard(intro, *record);
        intro.name->runAction(engine::Sequence::create(
            {engine::EaseElasticOut::create(engine::ScaleTo::create(kCardSeconds, 1.0f),
                                            kCardPeriod),
             engine::DelayTime::create(kCardHold), engine::CallFunc::create([intro, on] {
                 // The fade runs on the layer by itself, so finishIntro() below starts at once and
                 // its 0.2 s flash covers the 0.15 s fade.
                 intro.layer->runAction(engine::Sequence::create(
                     {engine::FadeOut::create(kIntroFadeSeconds), engine::RemoveSelf::create()}));
                 BossBattle::finishIntro(*on);
             })}));
    });
    intro.band->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kBandSeconds, 1.0f, 1.0f), engine::CallFunc::create([intro, card] {
             intro.smallDust->runAction(engine::MoveBy::create(kDustSeconds, kSmallDustRun));
             intro.largeDust->runAction(
                 engine::Sequence::create({engine::DelayTime::create(kLargeDustLag),
                                           engine::MoveBy::create(kDustSeconds, kLargeDustRun)}));
             // The card callback stands between the two moves and only launches the card's own
             // sequence, so the boss walks on while the card is shown.
             intro.sprite->runAction(engine::Sequence::create(
                 {engine::EaseInOut::create(engine::MoveTo::create(kStepInSeconds, kStepIn),
                                            kStepInRate),
                  card, engine::MoveTo::create(kStandSeconds, kStandAt)}));
         })}));
}

// Also the way out when the layout is damaged, so it relies on nothing from the intro. It shows
// the boss that begin() added hidden; without this the fight would have an invisible one.
void BossBattle::finishIntro(Battlefield& field) {
    if (field.boss) field.boss->setVisible(true);
    Whiteout::getInstance()->openLoading(&field.layer(), kFlashSeconds);
    // The flash only blinks: it must not stay over the conversation.
    field.layer().runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFlashSeconds),
         engine::CallFunc::create([] { Whiteout::getInstance()->removeLoading(); })}));
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // The pattern is stored before the event so that it is in place when the conversation is asked
    // for. The event goes out in this same call, without waiting for the flash to end.
    store.setInt(keys::boss_kaiwa_pattern, kBeforeFightConversation);
    store.flush();
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(events::boss_kaiwa);
}
