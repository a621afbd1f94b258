// The user's language as SDL reports it from the system, with the C
// library's variables behind it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/io/SystemLocale.h"

namespace engine {
namespace {

// Sets the locale variables for one case and puts the old ones back.
class LocaleVariables {
public:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    LocaleVariables() {
        for (int i = 0; i < 4; ++i) {
            if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
            ::unsetenv(kNames[i]);
        }
    }
    ~LocaleVariables() {
        for (int i = 0; i < 4; ++i)
            saved_[i] ? ::setenv(kNames[i], saved_[i]->c_str(), 1) : ::unsetenv(kNames[i]);
    }
    void set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    std::optional<std::string> saved_[4];
};

TEST(SystemLocale, TheFirstPreferredLanguageWins) {
    struct Case {
        const char* name;
        const char* value;
        const char* startsWith;
    } cases[] = {
        {"LANG", "ja_JP.UTF-8", "ja"},
        {"LC_ALL", "ja_JP.UTF-8", "ja"},
        {"LANG", "en_US.UTF-8", "en"},
        {"LANGUAGE", "ja:en", "ja"},
    };
    for (const Case& c : cases) {
        LocaleVariables variables;
        variables.set(c.name, c.value);
        const std::string language = preferredLanguage();
        EXPECT_EQ(language.rfind(c.startsWith, 0), 0u) << c.name << "=" << c.value << ": " << language;
    }
}

TEST(SystemLocale, NothingSetIsEnglishOrTheCLocale) {
    LocaleVariables variables;
    const std::string language = preferredLanguage();
    EXPECT_TRUE(language == "en" || language == "C") << language;
}

}  // namespace
}  // namespace engine
