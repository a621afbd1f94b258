/*
 * Counts one reference down; reaching zero destroys the object itself.
 */
#include "engine/core/Ref.h"

namespace engine {

void Ref::release() const {
    if (--refCount_ == 0) delete this;
}

}  // namespace engine
