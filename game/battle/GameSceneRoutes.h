// GameSceneRoutes: where the game scene goes when it restarts or the player
// leaves. The scenes it may hand over to (the eye-catch scene after a
// prestige, the ending) live in layers above the battlefield, so those
// layers install their makers here at start-up; until a maker is installed
// the restart builds a fresh battlefield instead. A battlefield that cannot
// be built hands over to the eye-catch scene, when one is installed; no
// route ever hands the Director nothing. The host installs how the
// application ends. Every battlefield is built through buildField, which
// remembers a failure, so a run can tell that the game never got its field.
#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

class GameSceneRoutes {
public:
    using SceneMaker = std::function<engine::RefPtr<engine::Scene>()>;
    static constexpr float kFadeSeconds = 2.0f;

    static void setEyeCatchScene(SceneMaker maker);
    static void setEndingScene(SceneMaker maker);
    static void setQuit(std::function<void()> quit);

    // Each replaces the running scene through a 2 s fade through black.
    static void toFreshField();
    static void toEyeCatch();
    static void toEnding();
    // Ends the application through the installed quit (nothing when none is).
    static void endApplication();

    // A new battlefield scene, or null when it cannot be built (the reason is
    // on stderr); a failure is remembered until forgetFieldFailure.
    static engine::RefPtr<engine::Scene> buildField();
    static bool fieldFailed();
    static void forgetFieldFailure();

private:
    static void fadeInto(const SceneMaker& maker);
};
