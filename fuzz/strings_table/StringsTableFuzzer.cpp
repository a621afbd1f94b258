// Feeds arbitrary text to the reader of the string tables
// ("Localizable.strings"). Every text it defines is turned into what a label
// shows (line breaks from "\n" pairs) and wrapped as a label wraps it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/TextLayout.h"
#include "game/ui/LocalizedString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : LocalizedString::readTable(text)) {
        std::string shown = stringReplace(value, "\\n", "\n");
        stringReplace(shown, key.substr(0, 2), key);
        engine::TextLayout::wrap(shown, 40,
                                 [](std::string_view run) { return int(run.size()) * 7; });
    }
    return 0;
}
