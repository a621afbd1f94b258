#include "game/battle/SkillCutIn.h"

#include "engine/core/Action.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutNodes.h"
#include "game/battle/Player.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"

namespace {

constexpr const char* kCutInSound = "shakin1.mp3";
constexpr const char* kNinjaPicture = "hissatueffect_ninja.png";
constexpr const char* kMonkPicture = "hissatueffect_sohei.png";
constexpr float kBandScaleX = 1.0f;
constexpr float kBandScaleY = 0.64f;
constexpr float kLinesSeconds = 2.0f;
constexpr engine::Vec2 kSmallLinesTravel{-1000, 0};
constexpr engine::Vec2 kBigLinesTravel{-2000, 0};
constexpr float kBigLinesLag = 0.01f;
constexpr float kFighterSeconds = 0.5f;
constexpr engine::Vec2 kFighterTravel{480, 0};

struct CutInNodes {
    engine::RefPtr<engine::Node> layer;
    engine::Node* band = nullptr;
    engine::Node* smallLines = nullptr;
    engine::Node* bigLines = nullptr;
    engine::Sprite* fighter = nullptr;
};

CutInNodes loadCutIn() {
    auto nodes = engine::ui::LayoutNodes::load(SkillCutIn::kLayoutFile);
    CutInNodes found;
    found.band = nodes.require("Panel_bg/obiwan");
    found.smallLines = nodes.require("Panel_bg/Panel_tubusyo");
    found.bigLines = nodes.require("Panel_bg/Panel_tubudai");
    found.fighter = nodes.require<engine::Sprite>("Panel_bg/boss_sprite");
    if (nodes.report()) found.layer = nodes.root();
    return found;
}

// The layout shows the samurai; the other two change the picture.
const char* pictureOf(int fighter) {
    switch (fighter) {
        case Player::kNinja:
            return kNinjaPicture;
        case Player::kSohei:
            return kMonkPicture;
        default:
            return nullptr;
    }
}

}  // namespace

void SkillCutIn::play(Battlefield& field, int fighter, std::function<void()> thenDo) {
    CutInNodes cutIn = loadCutIn();
    if (cutIn.layer) {
        field.mainLayout->addChild(cutIn.layer, kOrder);
        cutIn.band->runAction(engine::ScaleTo::create(kBandSeconds, kBandScaleX, kBandScaleY));
    }
    Battlefield* owner = &field;
    field.afterDelay(kBandSeconds, [owner, cutIn, fighter, thenDo = std::move(thenDo)] {
        EffectSound::play(kCutInSound);
        if (cutIn.layer) {
            cutIn.smallLines->runAction(engine::MoveBy::create(kLinesSeconds, kSmallLinesTravel));
            cutIn.bigLines->runAction(
                engine::Sequence::create({engine::DelayTime::create(kBigLinesLag),
                                          engine::MoveBy::create(kLinesSeconds, kBigLinesTravel)}));
            if (const char* picture = pictureOf(fighter)) cutIn.fighter->setTexture(picture);
            cutIn.fighter->runAction(engine::MoveBy::create(kFighterSeconds, kFighterTravel));
        }
        owner->afterDelay(kHoldSeconds, [cutIn, thenDo] {
            if (cutIn.layer) cutIn.layer->removeFromParent();
            thenDo();
        });
    });
}
