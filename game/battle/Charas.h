// The battlefield's sprite sheet ("charas0.plist", and "charas1.plist" when
// the app ships one): registration, one maker per frame and, per animation,
// its frame list and an animation action made from it. Every battlefield
// picture is found here by frame name, so the frame names below are fixed;
// the pictures themselves may be repacked freely.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Animation.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace TexturePacker {

class Charas {
public:
    using FrameList = std::vector<engine::RefPtr<engine::SpriteFrame>>;

    static constexpr const char* kSheet = "charas0.plist";
    // A second sheet, registered only when it exists.
    static constexpr const char* kExtraSheet = "charas1.plist";
    static constexpr std::array<const char*, 51> kFrameNames = {
        "coin1.png",
        "coin2.png",
        "crit_effect.png",
        "critslash_01.png",
        "critslash_02.png",
        "critslash_03.png",
        "critslash_04.png",
        "item_cooler01.png",
        "item_cooler02.png",
        "item_makimono01.png",
        "item_makimono02.png",
        "itembird_01.png",
        "itembird_02.png",
        "itembird_hit.png",
        "itembox.png",
        "ninja_attack01.png",
        "ninja_attack02.png",
        "ninja_shadow_01.png",
        "ninja_shadow_02.png",
        "ninja_wait01.png",
        "ninja_wait02.png",
        "ochiA_01.png",
        "ochiA_02.png",
        "ochiA_dead.png",
        "ochiB_01.png",
        "ochiB_02.png",
        "ochiB_dead.png",
        "samurai_attack01.png",
        "samurai_attack02.png",
        "samurai_shadow_01.png",
        "samurai_shadow_02.png",
        "samurai_wait01.png",
        "samurai_wait02.png",
        "slash01_01.png",
        "slash01_02.png",
        "slash01_03.png",
        "slash01_04.png",
        "slash02_01.png",
        "slash02_02.png",
        "slash02_03.png",
        "slash02_04.png",
        "slash03_01.png",
        "slash03_02.png",
        "slash03_03.png",
        "slash03_04.png",
        "sohei_attack01.png",
        "sohei_attack02.png",
        "sohei_wait01.png",
        "sohei_wait02.png",
        "zako_hp_gage.png",
        "zako_hp_gagein.png",
    };

    // Registers the sheet(s) with the frame cache; false when "charas0.plist"
    // could not be read. A missing "charas1.plist" is no error and prints nothing.
    static bool addSpriteFramesToCache();
    static void removeSpriteFramesFromCache();

    // --- one maker per frame: null when the sheet is not registered ---
    static engine::RefPtr<engine::Sprite> createCoin1Sprite();
    static engine::RefPtr<engine::Sprite> createCoin2Sprite();
    static engine::RefPtr<engine::Sprite> createCrit_effectSprite();
    static engine::RefPtr<engine::Sprite> createCritslash_01Sprite();
    static engine::RefPtr<engine::Sprite> createCritslash_02Sprite();
    static engine::RefPtr<engine::Sprite> createCritslash_03Sprite();
    static engine::RefPtr<engine::Sprite> createCritslash_04Sprite();
    static engine::RefPtr<engine::Sprite> createItem_cooler01Sprite();
    static engine::RefPtr<engine::Sprite> createItem_cooler02Sprite();
    static engine::RefPtr<engine::Sprite> createItem_makimono01Sprite();
    static engine::RefPtr<engine::Sprite> createItem_makimono02Sprite();
    static engine::RefPtr<engine::Sprite> createItembird_01Sprite();
    static engine::RefPtr<engine::Sprite> createItembird_02Sprite();
    static engine::RefPtr<engine::Sprite> createItembird_hitSprite();
    static engine::RefPtr<engine::Sprite> createItemboxSprite();
    static engine::RefPtr<engine::Sprite> createNinja_attack01Sprite();
    static engine::RefPtr<engine::Sprite> createNinja_attack02Sprite();
    static engine::RefPtr<engine::Sprite> createNinja_shadow_01Sprite();
    static engine::RefPtr<engine::Sprite> createNinja_shadow_02Sprite();
    static engine::RefPtr<engine::Sprite> createNinja_wait01Sprite();
    static engine::RefPtr<engine::Sprite> createNinja_wait02Sprite();
    static engine::RefPtr<engine::Sprite> createOchiA_01Sprite();
    static engine::RefPtr<engine::Sprite> createOchiA_02Sprite();
    static engine::RefPtr<engine::Sprite> createOchiA_deadSprite();
    static engine::RefPtr<engine::Sprite> createOchiB_01Sprite();
    static engine::RefPtr<engine::Sprite> createOchiB_02Sprite();
    static engine::RefPtr<engine::Sprite> createOchiB_deadSprite();
    static engine::RefPtr<engine::Sprite> createSamurai_attack01Sprite();
    static engine::RefPtr<engine::Sprite> createSamurai_attack02Sprite();
    static engine::RefPtr<engine::Sprite> createSamurai_shadow_01Sprite();
    static engine::RefPtr<engine::Sprite> createSamurai_shadow_02Sprite();
    static engine::RefPtr<engine::Sprite> createSamurai_wait01Sprite();
    static engine::RefPtr<engine::Sprite> createSamurai_wait02Sprite();
    static engine::RefPtr<engine::Sprite> createSlash01_01Sprite();
    static engine::RefPtr<engine::Sprite> createSlash01_02Sprite();
    static engine::RefPtr<engine::Sprite> createSlash01_03Sprite();
    static engine::RefPtr<engine::Sprite> createSlash01_04Sprite();
    static engine::RefPtr<engine::Sprite> createSlash02_01Sprite();
    static engine::RefPtr<engine::Sprite> createSlash02_02Sprite();
    static engine::RefPtr<engine::Sprite> createSlash02_03Sprite();
    static engine::RefPtr<engine::Sprite> createSlash02_04Sprite();
    static engine::RefPtr<engine::Sprite> createSlash03_01Sprite();
    static engine::RefPtr<engine::Sprite> createSlash03_02Sprite();
    static engine::RefPtr<engine::Sprite> createSlash03_03Sprite();
    static engine::RefPtr<engine::Sprite> createSlash03_04Sprite();
    static engine::RefPtr<engine::Sprite> createSohei_attack01Sprite();
    static engine::RefPtr<engine::Sprite> createSohei_attack02Sprite();
    static engine::RefPtr<engine::Sprite> createSohei_wait01Sprite();
    static engine::RefPtr<engine::Sprite> createSohei_wait02Sprite();
    static engine::RefPtr<engine::Sprite> createZako_hp_gageSprite();
    static engine::RefPtr<engine::Sprite> createZako_hp_gageinSprite();

    // --- per animation: its frames in order, and an animation action built from them ---
    static FrameList getCoinAnimationFrames();
    static engine::RefPtr<engine::Animate> createCoinAnimateAction(float delayPerFrame,
                                                                   unsigned loops);
    static FrameList getCritslashAnimationFrames();
    static engine::RefPtr<engine::Animate> createCritslashAnimateAction(float delayPerFrame,
                                                                        unsigned loops);
    static FrameList getItem_coolerAnimationFrames();
    static engine::RefPtr<engine::Animate> createItem_coolerAnimateAction(float delayPerFrame,
                                                                          unsigned loops);
    static FrameList getItem_makimonoAnimationFrames();
    static engine::RefPtr<engine::Animate> createItem_makimonoAnimateAction(float delayPerFrame,
                                                                            unsigned loops);
    static FrameList getItembirdAnimationFrames();
    static engine::RefPtr<engine::Animate> createItembirdAnimateAction(float delayPerFrame,
                                                                       unsigned loops);
    static FrameList getNinja_attackAnimationFrames();
    static engine::RefPtr<engine::Animate> createNinja_attackAnimateAction(float delayPerFrame,
                                                                           unsigned loops);
    static FrameList getNinja_shadowAnimationFrames();
    static engine::RefPtr<engine::Animate> createNinja_shadowAnimateAction(float delayPerFrame,
                                                                           unsigned loops);
    static FrameList getNinja_waitAnimationFrames();
    static engine::RefPtr<engine::Animate> createNinja_waitAnimateAction(float delayPerFrame,
                                                                         unsigned loops);
    static FrameList getOchiAAnimationFrames();
    static engine::RefPtr<engine::Animate> createOchiAAnimateAction(float delayPerFrame,
                                                                    unsigned loops);
    static FrameList getOchiBAnimationFrames();
    static engine::RefPtr<engine::Animate> createOchiBAnimateAction(float delayPerFrame,
                                                                    unsigned loops);
    static FrameList getSamurai_attackAnimationFrames();
    static engine::RefPtr<engine::Animate> createSamurai_attackAnimateAction(float delayPerFrame,
                                                                             unsigned loops);
    static FrameList getSamurai_shadowAnimationFrames();
    static engine::RefPtr<engine::Animate> createSamurai_shadowAnimateAction(float delayPerFrame,
                                                                             unsigned loops);
    static FrameList getSamurai_waitAnimationFrames();
    static engine::RefPtr<engine::Animate> createSamurai_waitAnimateAction(float delayPerFrame,
                                                                           unsigned loops);
    static FrameList getSlash01AnimationFrames();
    static engine::RefPtr<engine::Animate> createSlash01AnimateAction(float delayPerFrame,
                                                                      unsigned loops);
    static FrameList getSlash02AnimationFrames();
    static engine::RefPtr<engine::Animate> createSlash02AnimateAction(float delayPerFrame,
                                                                      unsigned loops);
    static FrameList getSlash03AnimationFrames();
    static engine::RefPtr<engine::Animate> createSlash03AnimateAction(float delayPerFrame,
                                                                      unsigned loops);
    static FrameList getSohei_attackAnimationFrames();
    static engine::RefPtr<engine::Animate> createSohei_attackAnimateAction(float delayPerFrame,
                                                                           unsigned loops);
    static FrameList getSohei_waitAnimationFrames();
    static engine::RefPtr<engine::Animate> createSohei_waitAnimateAction(float delayPerFrame,
                                                                         unsigned loops);

private:
    static engine::RefPtr<engine::Sprite> spriteOf(std::string_view frameName);
    // The registered frames among names, in order; missing ones are left out.
    static FrameList framesOf(std::initializer_list<const char*> names);
    // Null when no frame of the animation is registered.
    static engine::RefPtr<engine::Animate> animateOf(const FrameList& frames, float delayPerFrame,
                                                     unsigned loops);
};

}  // namespace TexturePacker
