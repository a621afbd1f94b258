// A menu panel opened over layouts that each lack one node it needs, or have
// it of another type: the panel must not open at all (rather than break on
// the first tap) and the error output must name the file and the node.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Node.h"
#include "tests/game/ui/DamagedLayouts.h"

namespace kk::testing {

struct PanelLayoutDamage {
    const char* file;
    const char* path;
    const char* retypedAs;  // null: renamed away
    const char* problem;
};

// Each damage on its own over the shipped layouts: `openPanel` opens the
// panel's tab and returns the panel now open, `leavePanel` goes back to the
// field before the next one. The shipped layouts are back on return.
inline void expectNoPanelOverEachDamage(std::initializer_list<PanelLayoutDamage> damages,
                                        const std::function<engine::Node*()>& openPanel,
                                        const std::function<void()>& leavePanel) {
    layouttest::LayoutOverrides overrides;
    overrides.install();
    for (const PanelLayoutDamage& damage : damages) {
        SCOPED_TRACE(damage.path);
        overrides.clear();
        if (damage.retypedAs)
            overrides.writeRetyped(damage.file, damage.path, damage.retypedAs);
        else
            overrides.writeRenamed(damage.file, damage.path);
        ::testing::internal::CaptureStderr();
        engine::Node* opened = openPanel();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(opened, nullptr);
        EXPECT_NE(said.find(std::string(damage.file) + ": "), std::string::npos) << said;
        EXPECT_NE(said.find(damage.problem), std::string::npos) << said;
        leavePanel();
    }
    overrides.clear();
}

}  // namespace kk::testing
