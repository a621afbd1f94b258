#include "game/battle/Charas.h"

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

using engine::Animate;
using engine::RefPtr;
using engine::Sprite;

namespace TexturePacker {

bool Charas::addSpriteFramesToCache() {
    auto* cache = engine::SpriteFrameCache::getInstance();
    const bool loaded = cache->addSpriteFramesWithFile(kSheet);
    // The second sheet is optional: look for it without the missing-file notice.
    auto& files = engine::FileUtils::instance();
    const bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    if (files.isFileExist(kExtraSheet)) cache->addSpriteFramesWithFile(kExtraSheet);
    files.setPopupNotify(notify);
    return loaded;
}

void Charas::removeSpriteFramesFromCache() {
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->removeSpriteFramesFromFile(kSheet);
    cache->removeSpriteFramesFromFile(kExtraSheet);
}

RefPtr<Sprite> Charas::spriteOf(std::string_view frameName) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
}

Charas::FrameList Charas::framesOf(std::initializer_list<const char*> names) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    FrameList frames;
    frames.reserve(names.size());
    for (const char* name : names)
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            frames.emplace_back(frame);
    return frames;
}

RefPtr<Animate> Charas::animateOf(const FrameList& frames, float delayPerFrame, unsigned loops) {
    std::vector<RefPtr<engine::Ref>> shown(frames.begin(), frames.end());
    return Animate::create(engine::Animation::create(std::move(shown), delayPerFrame, loops));
}

RefPtr<Sprite> Charas::createCoin1Sprite() { return spriteOf("coin1.png"); }
RefPtr<Sprite> Charas::createCoin2Sprite() { return spriteOf("coin2.png"); }
RefPtr<Sprite> Charas::createCrit_effectSprite() { return spriteOf("crit_effect.png"); }
RefPtr<Sprite> Charas::createCritslash_01Sprite() { return spriteOf("critslash_01.png"); }
RefPtr<Sprite> Charas::createCritslash_02Sprite() { return spriteOf("critslash_02.png"); }
RefPtr<Sprite> Charas::createCritslash_03Sprite() { return spriteOf("critslash_03.png"); }
RefPtr<Sprite> Charas::createCritslash_04Sprite() { return spriteOf("critslash_04.png"); }
RefPtr<Sprite> Charas::createItem_cooler01Sprite() { return spriteOf("item_cooler01.png"); }
RefPtr<Sprite> Charas::createItem_cooler02Sprite() { return spriteOf("item_cooler02.png"); }
RefPtr<Sprite> Charas::createItem_makimono01Sprite() { return spriteOf("item_makimono01.png"); }
RefPtr<Sprite> Charas::createItem_makimono02Sprite() { return spriteOf("item_makimono02.png"); }
RefPtr<Sprite> Charas::createItembird_01Sprite() { return spriteOf("itembird_01.png"); }
RefPtr<Sprite> Charas::createItembird_02Sprite() { return spriteOf("itembird_02.png"); }
RefPtr<Sprite> Charas::createItembird_hitSprite() { return spriteOf("itembird_hit.png"); }
RefPtr<Sprite> Charas::createItemboxSprite() { return spriteOf("itembox.png"); }
RefPtr<Sprite> Charas::createNinja_attack01Sprite() { return spriteOf("ninja_attack01.png"); }
RefPtr<Sprite> Charas::createNinja_attack02Sprite() { return spriteOf("ninja_attack02.png"); }
RefPtr<Sprite> Charas::createNinja_shadow_01Sprite() { return spriteOf("ninja_shadow_01.png"); }
RefPtr<Sprite> Charas::createNinja_shadow_02Sprite() { return spriteOf("ninja_shadow_02.png"); }
RefPtr<Sprite> Charas::createNinja_wait01Sprite() { return spriteOf("ninja_wait01.png"); }
RefPtr<Sprite> Charas::createNinja_wait02Sprite() { return spriteOf("ninja_wait02.png"); }
RefPtr<Sprite> Charas::createOchiA_01Sprite() { return spriteOf("ochiA_01.png"); }
RefPtr<Sprite> Charas::createOchiA_02Sprite() { return spriteOf("ochiA_02.png"); }
RefPtr<Sprite> Charas::createOchiA_deadSprite() { return spriteOf("ochiA_dead.png"); }
RefPtr<Sprite> Charas::createOchiB_01Sprite() { return spriteOf("ochiB_01.png"); }
RefPtr<Sprite> Charas::createOchiB_02Sprite() { return spriteOf("ochiB_02.png"); }
RefPtr<Sprite> Charas::createOchiB_deadSprite() { return spriteOf("ochiB_dead.png"); }
RefPtr<Sprite> Charas::createSamurai_attack01Sprite() { return spriteOf("samurai_attack01.png"); }
RefPtr<Sprite> Charas::createSamurai_attack02Sprite() { return spriteOf("samurai_attack02.png"); }
RefPtr<Sprite> Charas::createSamurai_shadow_01Sprite() { return spriteOf("samurai_shadow_01.png"); }
RefPtr<Sprite> Charas::createSamurai_shadow_02Sprite() { return spriteOf("samurai_shadow_02.png"); }
RefPtr<Sprite> Charas::createSamurai_wait01Sprite() { return spriteOf("samurai_wait01.png"); }
RefPtr<Sprite> Charas::createSamurai_wait02Sprite() { return spriteOf("samurai_wait02.png"); }
RefPtr<Sprite> Charas::createSlash01_01Sprite() { return spriteOf("slash01_01.png"); }
RefPtr<Sprite> Charas::createSlash01_02Sprite() { return spriteOf("slash01_02.png"); }
RefPtr<Sprite> Charas::createSlash01_03Sprite() { return spriteOf("slash01_03.png"); }
RefPtr<Sprite> Charas::createSlash01_04Sprite() { return spriteOf("slash01_04.png"); }
RefPtr<Sprite> Charas::createSlash02_01Sprite() { return spriteOf("slash02_01.png"); }
RefPtr<Sprite> Charas::createSlash02_02Sprite() { return spriteOf("slash02_02.png"); }
RefPtr<Sprite> Charas::createSlash02_03Sprite() { return spriteOf("slash02_03.png"); }
RefPtr<Sprite> Charas::createSlash02_04Sprite() { return spriteOf("slash02_04.png"); }
RefPtr<Sprite> Charas::createSlash03_01Sprite() { return spriteOf("slash03_01.png"); }
RefPtr<Sprite> Charas::createSlash03_02Sprite() { return spriteOf("slash03_02.png"); }
RefPtr<Sprite> Charas::createSlash03_03Sprite() { return spriteOf("slash03_03.png"); }
RefPtr<Sprite> Charas::createSlash03_04Sprite() { return spriteOf("slash03_04.png"); }
RefPtr<Sprite> Charas::createSohei_attack01Sprite() { return spriteOf("sohei_attack01.png"); }
RefPtr<Sprite> Charas::createSohei_attack02Sprite() { return spriteOf("sohei_attack02.png"); }
RefPtr<Sprite> Charas::createSohei_wait01Sprite() { return spriteOf("sohei_wait01.png"); }
RefPtr<Sprite> Charas::createSohei_wait02Sprite() { return spriteOf("sohei_wait02.png"); }
RefPtr<Sprite> Charas::createZako_hp_gageSprite() { return spriteOf("zako_hp_gage.png"); }
RefPtr<Sprite> Charas::createZako_hp_gageinSprite() { return spriteOf("zako_hp_gagein.png"); }

Charas::FrameList Charas::getCoinAnimationFrames() { return framesOf({"coin1.png", "coin2.png"}); }
RefPtr<Animate> Charas::createCoinAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getCoinAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getCritslashAnimationFrames() {
    return framesOf(
        {"critslash_01.png", "critslash_02.png", "critslash_03.png", "critslash_04.png"});
}
RefPtr<Animate> Charas::createCritslashAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getCritslashAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getItem_coolerAnimationFrames() {
    return framesOf({"item_cooler01.png", "item_cooler02.png"});
}
RefPtr<Animate> Charas::createItem_coolerAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getItem_coolerAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getItem_makimonoAnimationFrames() {
    return framesOf({"item_makimono01.png", "item_makimono02.png"});
}
RefPtr<Animate> Charas::createItem_makimonoAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getItem_makimonoAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getItembirdAnimationFrames() {
    return framesOf({"itembird_01.png", "itembird_02.png"});
}
RefPtr<Animate> Charas::createItembirdAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getItembirdAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getNinja_attackAnimationFrames() {
    return framesOf({"ninja_attack01.png", "ninja_attack02.png"});
}
RefPtr<Animate> Charas::createNinja_attackAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getNinja_attackAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getNinja_shadowAnimationFrames() {
    return framesOf({"ninja_shadow_01.png", "ninja_shadow_02.png"});
}
RefPtr<Animate> Charas::createNinja_shadowAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getNinja_shadowAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getNinja_waitAnimationFrames() {
    return framesOf({"ninja_wait01.png", "ninja_wait02.png"});
}
RefPtr<Animate> Charas::createNinja_waitAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getNinja_waitAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getOchiAAnimationFrames() {
    return framesOf({"ochiA_01.png", "ochiA_02.png"});
}
RefPtr<Animate> Charas::createOchiAAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getOchiAAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getOchiBAnimationFrames() {
    return framesOf({"ochiB_01.png", "ochiB_02.png"});
}
RefPtr<Animate> Charas::createOchiBAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getOchiBAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getSamurai_attackAnimationFrames() {
    return framesOf({"samurai_attack01.png", "samurai_attack02.png"});
}
RefPtr<Animate> Charas::createSamurai_attackAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getSamurai_attackAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getSamurai_shadowAnimationFrames() {
    return framesOf({"samurai_shadow_01.png", "samurai_shadow_02.png"});
}
RefPtr<Animate> Charas::createSamurai_shadowAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getSamurai_shadowAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getSamurai_waitAnimationFrames() {
    return framesOf({"samurai_wait01.png", "samurai_wait02.png"});
}
RefPtr<Animate> Charas::createSamurai_waitAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getSamurai_waitAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getSlash01AnimationFrames() {
    return framesOf({"slash01_01.png", "slash01_02.png", "slash01_03.png", "slash01_04.png"});
}
RefPtr<Animate> Charas::createSlash01AnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getSlash01AnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getSlash02AnimationFrames() {
    return framesOf({"slash02_01.png", "slash02_02.png", "slash02_03.png", "slash02_04.png"});
}
RefPtr<Animate> Charas::createSlash02AnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getSlash02AnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getSlash03AnimationFrames() {
    return framesOf({"slash03_01.png", "slash03_02.png", "slash03_03.png", "slash03_04.png"});
}
RefPtr<Animate> Charas::createSlash03AnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getSlash03AnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getSohei_attackAnimationFrames() {
    return framesOf({"sohei_attack01.png", "sohei_attack02.png"});
}
RefPtr<Animate> Charas::createSohei_attackAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getSohei_attackAnimationFrames(), delayPerFrame, loops);
}
Charas::FrameList Charas::getSohei_waitAnimationFrames() {
    return framesOf({"sohei_wait01.png", "sohei_wait02.png"});
}
RefPtr<Animate> Charas::createSohei_waitAnimateAction(float delayPerFrame, unsigned loops) {
    return animateOf(getSohei_waitAnimationFrames(), delayPerFrame, loops);
}

}  // namespace TexturePacker
