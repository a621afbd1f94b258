/*
 * Keeps one process-wide callback as the stage source and clamps what it returns.
 */
#include "game/rules/CurrentStage.h"

#include <algorithm>

namespace {
std::function<int()>& installedSource() {
    static std::function<int()> source;
    return source;
}
}  // namespace

void CurrentStage::setSource(std::function<int()> source) { installedSource() = std::move(source); }

bool CurrentStage::hasSource() { return static_cast<bool>(installedSource()); }

// Check hasSource() first: calling an empty std::function throws std::bad_function_call.
int CurrentStage::fromSource() { return clamp(installedSource()()); }

int CurrentStage::clamp(int stage) { return std::clamp(stage, kFirst, kLast); }
