/*
 * Turns taps on the skill buttons into running effects and keeps the buttons in step with the
 * saved timers. bind finds the nodes and attaches the handlers; press starts an effect and then
 * stores the slot's timers; refresh later reads those timers back to redraw the slots and stop
 * what has run out. The stored end times and levels decide a slot's phase, while a button's touch
 * flag also serves as a note of what was last drawn. bind has to run before the other methods have
 * anything to work on.
 */
#include "game/skills/SkillPanel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/rules/JsonReader.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/Elixir.h"
#include "game/skills/SkillEffects.h"
#include "game/skills/SkillSlots.h"
#include "game/skills/SkillTimers.h"
#include "game/ui/Battlefield.h"
#include "game/ui/EffectSound.h"

namespace {

using engine::ui::Button;
using engine::ui::TextBMFont;
using engine::ui::TouchEventType;

constexpr const char* kElixirEffect = "cooler.plist";
constexpr const char* kElixirSound = "cooler.mp3";

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

// Slot 3 gives "btn_skil3"; the bar and the countdown text are looked up beneath that name.
std::string slotButton(int slot) { return "btn_skil" + std::to_string(slot); }

// Shows a node that may be hidden; a visibility change redraws nothing else.
void show(engine::Node* node, bool visible) {
    if (node && node->isVisible() != visible) node->setVisible(visible);
}

constexpr const char* kSkillFile = "player%d_skils.json";
constexpr const char* kFighterNames[] = {"武士", "忍者", "僧兵"};
// bind looks for this name before adding a label, so binding the same layout twice does not stack
// two labels on one button.
constexpr const char* kLockName = "txt_lock";

// A slot not yet learned says so on its button: whose skill it is and the
// fighter's level at which the status screen offers it.
engine::RefPtr<engine::Node> lockLabel(int slot, Button& button) {
    const int fighter = SkillSlots::fighterOf(slot);
    char file[32];
    std::snprintf(file, sizeof file, kSkillFile, fighter);
    const JsonReader::Json skills = JsonReader::parseFile(file);
    const auto& entries = JsonReader::items(skills);
    // Skill numbers start at 1 and the entries at 0. A skill number of 0 would wrap to a huge
    // index, which the bounds check on the next line turns into level 0.
    const size_t index = static_cast<size_t>(SkillSlots::skillOf(slot) - 1);
    const int level = index < entries.size() ? JsonReader::readInt(entries[index], "level") : 0;
    char text[64];
    // Fighter 1 with level 5 gives "未习得", then "武士Lv.5" on the second line. A level that is
    // missing or below 1 is shown as 1.
    std::snprintf(text, sizeof text, "未习得\n%sLv.%d", kFighterNames[(fighter - 1) % 3],
                  std::max(level, 1));
    auto label = engine::ui::Text::create(text, "font/main.ttf", 16);
    if (!label) return nullptr;
    label->setName(kLockName);
    label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->enableOutline({27, 20, 16, 255}, 2);
    const engine::Size size = button.getContentSize();
    label->setMaxWidth(size.width - 16);
    label->setPosition(size.width / 2, size.height / 2);
    // Starts hidden; refreshSlot shows it while the slot's level is 0.
    label->setVisible(false);
    return label;
}

// The listener holds a plain pointer to the button it is attached to. Touch events other than
// ENDED are ignored, so the action runs on release and not on the first contact.
void onRelease(Button* button, std::function<void(Button*)> action) {
    button->addTouchEventListener([button, action](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) action(button);
    });
}

}  // namespace

void SkillPanel::bind(engine::Node* panel, const char* layoutFile) {
    panel_ = panel;
    // Looked up from the layout's root, so a message names the whole path.
    engine::ui::LayoutNodes field(panel->getParent(), layoutFile);
    engine::ui::LayoutNodes nodes = field.part(panel->getName());
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string button = slotButton(slot);
        SlotNodes& found = slots_[slot - 1];
        // Any of these may come back null, so the code that uses them checks each one first.
        found.button = nodes.find<Button>(button);
        found.bar = nodes.find(button + "/bar");
        found.time = nodes.find<TextBMFont>(button + "/txt_time");
        if (found.button && !found.button->getChildByName(kLockName)) {
            if (auto label = lockLabel(slot, *found.button)) {
                // The plain pointer is taken before the move empties the label; from then on the
                // button's child list keeps the node alive.
                found.lock = label.get();
                found.button->addChild(std::move(label));
            }
        }
        // The slot number comes from the button's tag, so the layout must tag each button with its
        // own slot. The handler captures this panel, which therefore has to outlive the buttons.
        if (found.button)
            onRelease(found.button, [this](Button* pressed) { press(pressed->getTag()); });
    }
    elixir_ = nodes.require<Button>("btn_cooler");
    elixirCount_ = nodes.require<TextBMFont>("btn_cooler/txt_num");
    if (elixir_) onRelease(elixir_, [this](Button*) { useElixir(); });
    if (auto* open = nodes.require<Button>("btn_open"))
        onRelease(open, [this](Button*) { slide(-kSlideDistance); });
    if (auto* close = nodes.require<Button>("btn_close"))
        onRelease(close, [this](Button*) { slide(kSlideDistance); });
    nodes.reportOnce();
    // The timed refresh first runs a second after set-up; until then the
    // layout's touchable buttons would let a cooling or unlearned slot fire.
    refresh();
}

// Starts the effect first, then writes the slot's timers, then flushes once for both. It does not
// check the phase itself: it relies on refreshSlot having made cooling and unlearned buttons
// untouchable.
void SkillPanel::press(int slot) {
    // A tag outside 1..5 would index past slots_.
    if (slot < SkillSlots::kFirst || slot > SkillSlots::kLast) return;
    SlotNodes& nodes = slots_[slot - 1];
    // Blocks a second tap before the effect starts. It also matters later: refreshSlot redraws a
    // ready slot when it finds the touch flag off.
    if (nodes.button) nodes.button->setTouchEnabled(false);
    EffectSound::play(EffectSound::kClick);
    show(nodes.bar, true);
    show(nodes.time, true);

    SkillTimers timers(store());
    // One reading of the clock serves both the shadow's end and the slot's timers, so the two
    // cannot drift apart by a second.
    const int64_t now = engine::Clock::now();
    const int active = SkillSlots::activeSeconds(slot, timers.level(slot));
    // Only the special move and the shadows write their countdown at once;
    // the others show theirs at the next refresh.
    auto showCountdown = [&nodes, active] {
        if (nodes.time) nodes.time->setString(SkillSlots::countdown(active));
    };
    switch (slot) {
        case SkillSlots::kSpecialMove:
            showCountdown();
            effects_.startSpecialMove();
            break;
        case SkillSlots::kSamuraiShadow:
        case SkillSlots::kNinjaShadow:
            showCountdown();
            // Slot 2 maps to shadow 1 and slot 4 to shadow 2. The end is absolute: pressed at 1000
            // with 30 active seconds, the shadow is due to go at 1030.
            effects_.startShadow(slot == SkillSlots::kSamuraiShadow ? 1 : 2, now + active);
            break;
        case SkillSlots::kTapHeads:
            effects_.startTapHeads();
            break;
        case SkillSlots::kAllCritical:
            effects_.startAllCritical(active);
            break;
    }
    timers.start(slot, now);
    // The slot's ends and a shadow's end go to disk together, now: a crash
    // before the next save would otherwise hand the skill back ready.
    store().flush();
}

void SkillPanel::refresh() {
    for (int slot = 1; slot <= kSlots; ++slot) refreshSlot(slot, engine::Clock::now());
    refreshElixir();
    endEffects(engine::Clock::now());
}

// Draws one slot from its stored level and end times. Nodes are changed mostly when their state
// differs, as this runs again and again on the same buttons.
void SkillPanel::refreshSlot(int slot, int64_t now) {
    SlotNodes& nodes = slots_[slot - 1];
    Button* button = nodes.button;
    if (!button) return;
    const SkillTimers timers(store());
    const int level = timers.level(slot);
    show(nodes.lock, level == 0);
    // An unlearned slot is settled here, before its timers are read, so leftover end times cannot
    // make it look active or cooling.
    if (level == 0) {
        button->setTouchEnabled(false);
        button->setBright(false);
        show(nodes.bar, false);
        return;
    }
    const int64_t powerEnd = timers.powerEnd(slot);
    const int64_t cooldownEnd = timers.cooldownEnd(slot);
    // Take a learned slot with power end 1030 and cooldown end 1630. At 1020 it is Active and
    // shows 00:10, at 1030 it is Cooling and shows 10:00, and at 1630 it is Ready.
    switch (SkillSlots::phase(level, now, powerEnd, cooldownEnd)) {
        case SkillPhase::Active:
            // An active slot keeps its brightness.
            if (button->isTouchEnabled()) button->setTouchEnabled(false);
            show(nodes.bar, true);
            if (nodes.time) nodes.time->setString(SkillSlots::countdown(powerEnd - now));
            show(nodes.time, true);
            break;
        case SkillPhase::Cooling:
            if (button->isTouchEnabled()) {
                button->setTouchEnabled(false);
                button->setBright(false);
            }
            // After a press the touch flag is already off, so the block above is skipped; this
            // line is what dims the button when Active turns into Cooling.
            if (button->isBright()) button->setBright(false);
            show(nodes.bar, true);
            if (nodes.time) nodes.time->setString(SkillSlots::countdown(cooldownEnd - now));
            show(nodes.time, true);
            break;
        case SkillPhase::Ready:
        case SkillPhase::NotLearned:
            // A touchable button counts as already drawn ready and is left alone. Code that makes
            // a slot touchable elsewhere must therefore also hide its bar and time and brighten
            // it, or they stay as they were.
            if (button->isTouchEnabled()) break;
            show(nodes.time, false);
            button->setTouchEnabled(true);
            button->setBright(true);
            show(nodes.bar, false);
            break;
    }
}

void SkillPanel::refreshElixir() {
    if (!elixir_) return;
    const int count = Elixir::count(store());
    // With no elixir left the button is both dimmed and untouchable.
    elixir_->setTouchEnabled(count != 0);
    elixir_->setBright(count != 0);
    showElixirCount(count);
}

void SkillPanel::showElixirCount(int count) {
    if (elixirCount_) elixirCount_->setString(std::to_string(count));
}

// Compares the current time with stored ends, so an effect that ran out while the game was closed
// is also ended by the first refresh. The end second itself counts as over: an end of 1030 is due
// at 1030.
void SkillPanel::endEffects(int64_t now) {
    Battlefield& s = field_;
    const SkillTimers timers(store());
    // Asked again on each refresh after the end has passed, which is fine because endShadow does
    // nothing when the shadow is not there.
    if (now >= timers.endOf(keys::shadow_time_1)) effects_.endShadow(1);
    if (now >= timers.endOf(keys::shadow_time_2)) effects_.endShadow(2);
    // The flag belongs to the battlefield; the panel just clears it once the stored time is
    // reached.
    if (s.tapHeadsOn && now >= timers.endOf(keys::skil_yuko_time_2_3)) s.tapHeadsOn = false;
    if (s.allCriticalOn && now >= timers.endOf(keys::skil_yuko_time_3_3)) s.allCriticalOn = false;
}

// Elixir::use does the spending and the timer reset, and its result tells whether one was spent
// and how many remain. Sound, sparkle and the new count follow a spent elixir and are skipped
// otherwise.
void SkillPanel::useElixir() {
    if (!elixir_) return;
    elixir_->setTouchEnabled(false);
    const Elixir::Use used = Elixir::use(store(), [] { return engine::Clock::now(); });
    // Nothing held or nothing cooling: the refresh makes the button touchable again.
    if (!used.spent) return;
    elixir_->setTouchEnabled(used.count != 0);
    elixir_->setBright(used.count != 0);
    showElixirCount(used.count);

    if (auto sparkle = engine::ParticleSystemQuad::create(kElixirEffect)) {
        sparkle->setPosition(kElixirEffectAt);
        sparkle->setAutoRemoveOnFinish(true);
        // As a child of the panel, the sparkle moves along when the panel slides.
        panel_->addChild(sparkle);
    }
    EffectSound::play(kElixirSound);
    Button* button = elixir_;
    field_.layer().runAction(engine::Sequence::create(
        {engine::DelayTime::create(kElixirRestSeconds),
         engine::CallFunc::create([button] { button->setTouchEnabled(true); })}));
}

// The move is relative to where the panel stands: -640 takes it from x 640 to 0, and +640 brings
// it back. Nothing here records whether the panel is in or out.
void SkillPanel::slide(float dx) {
    EffectSound::play(EffectSound::kClick);
    if (!panel_) return;
    panel_->runAction(engine::EaseElasticOut::create(engine::MoveBy::create(kSlideSeconds, {dx, 0}),
                                                     kSlidePeriod));
}
