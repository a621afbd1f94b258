// Feeds arbitrary text to the filler of the artifacts' effect texts ("kouka",
// e.g. "攻击力 +%.0f%%"), with values from the ordinary to the extreme: it must
// never hand the text to printf's rules, crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "game/rules/EffectText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (double value : {12.5, -1e300, 0.0, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
        EffectText::fill(text, value);
    return 0;
}
