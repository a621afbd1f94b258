#include "engine/io/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {
namespace {

std::string sdlPreferred() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string code;
    if (locales[0].language && *locales[0].language) {
        code = locales[0].language;
        if (locales[0].country && *locales[0].country) code += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return code;
}

}  // namespace

std::string preferredLanguage() {
    if (std::string code = sdlPreferred(); !code.empty()) return code;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "en";
}

}  // namespace engine
