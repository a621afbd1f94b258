// The shared factory of the game's data records: construct, run init(), and
// hand back an owned record, or null when init fails.
#pragma once

#include <utility>

#include "engine/core/Ref.h"

template <class T>
struct create_func {
    template <class... Args>
    static engine::RefPtr<T> create(Args&&... args) {
        return engine::makeRef<T>(std::forward<Args>(args)...);
    }
};
