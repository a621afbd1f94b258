// Feeds arbitrary bytes to the game's readers of shipped data: the lenient
// JSON accessors and the record loaders, the effect-text filler, and the
// string-table helpers. None may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/rules/EffectText.h"
#include "game/rules/JsonReader.h"
#include "game/rules/MasterData.h"
#include "game/ui/LocalizedString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t selector = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (selector % 4) {
        case 0: {
            JsonReader::Json json = JsonReader::parse(text);
            MasterData master;
            master.loadFighterLevels(1 + selector / 4 % 3, json);
            master.loadArtifacts(json);
            master.loadBosses(json);
            for (const auto& item : JsonReader::items(json)) {
                JsonReader::readInt(item, "id");
                JsonReader::readDouble(item, "hp");
                JsonReader::readString(item, "name");
            }
            break;
        }
        case 1:
            EffectText::fill(text, 12.5);
            EffectText::fill(text, -1e300);
            break;
        case 2:
            LocalizedString::split(text, ';');
            trim(text, " \t\"");
            break;
        default: {
            // text = subject | two bytes of pattern | replacement
            size_t cut = text.size() / 2;
            std::string_view subject = text.substr(0, cut);
            std::string_view rest = text.substr(cut);
            std::string_view from = rest.substr(0, 2);
            std::string_view to = rest.size() > 2 ? rest.substr(2) : std::string_view();
            stringReplace(subject, from, to);
            break;
        }
    }
    return 0;
}
