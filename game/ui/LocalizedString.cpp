#include "game/ui/LocalizedString.h"

#include <cctype>
#include <cstdio>

#include "engine/io/FileUtils.h"
#include "engine/io/SystemLocale.h"

namespace {

constexpr std::string_view kTrimmed = "; \t\v\r\n\"'";
constexpr const char* kTableFile = "Localizable.strings";

std::function<std::string()>& languageSource() {
    static std::function<std::string()> source;
    return source;
}

bool isJapaneseCode(std::string_view code) {
    return code.size() >= 2 && (code[0] == 'j' || code[0] == 'J') &&
           (code[1] == 'a' || code[1] == 'A') &&
           (code.size() == 2 || !std::isalpha(static_cast<unsigned char>(code[2])));
}

}  // namespace

LocalizedString* LocalizedString::m_mySingleton = nullptr;

LocalizedString* LocalizedString::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new LocalizedString();
        m_mySingleton->init();
    }
    return m_mySingleton;
}

void LocalizedString::destroyInstance() {
    delete m_mySingleton;
    m_mySingleton = nullptr;
}

void LocalizedString::setLanguageSource(std::function<std::string()> source) {
    languageSource() = std::move(source);
}

bool LocalizedString::init() {
    const std::string language = languageSource() ? languageSource()() : engine::preferredLanguage();
    japanese_ = isJapaneseCode(language);
    auto& files = engine::FileUtils::instance();
    files.addSearchPath(japanese_ ? "res/ja.lproj" : "res/en.lproj");

    auto content = files.getStringFromFile(kTableFile);
    if (!content)
        std::fprintf(stderr, "LocalizedString: \"%s\" not found, the built-in texts are shown\n",
                     kTableFile);
    table_ = readTable(content.value_or(std::string()));
    if (const std::vector<int> damaged = damagedLines(content.value_or(std::string()));
        !damaged.empty()) {
        std::string lines;
        for (int line : damaged) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        std::fprintf(stderr,
                     "LocalizedString: \"%s\" is damaged: line %s %s no \"key\" = \"value\"; "
                     "entry; the built-in texts stand in for what cannot be read\n",
                     files.fullPathForFilename(kTableFile).c_str(), lines.c_str(),
                     damaged.size() == 1 ? "is" : "are");
    }
    return true;
}

std::vector<int> LocalizedString::damagedLines(std::string_view content) {
    std::vector<int> damaged;
    int number = 0;
    bool inComment = false;
    for (size_t start = 0; start <= content.size();) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        const std::string line = trim(content.substr(start, end - start), " \t\r");
        start = end + 1;
        ++number;
        if (inComment || line.rfind("/*", 0) == 0) {
            inComment = line.find("*/") == std::string::npos;
            continue;
        }
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        const bool entry = line.size() >= 6 && line.front() == '"' && line.back() == ';' &&
                           line[line.size() - 2] == '"' && line.find('=') != std::string::npos;
        if (!entry) damaged.push_back(number);
    }
    return damaged;
}

LocalizedString::Table LocalizedString::readTable(std::string_view content) {
    Table table;
    for (const std::string& line : split(content, '\n')) {
        std::vector<std::string> parts = split(line, '=');
        if (parts.size() >= 2) table.emplace(parts[0], parts[1]);  // the first one stays
    }
    return table;
}

std::string LocalizedString::getString(std::string_view key, std::string_view fallback) const {
    std::string_view text = fallback;
    auto found = table_.find(key);
    if (found != table_.end()) text = found->second;
    return stringReplace(text, "\\n", "\n");
}

std::vector<std::string> LocalizedString::split(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    size_t at;
    while ((at = text.find(delimiter)) != std::string_view::npos) {
        if (at > 0) pieces.push_back(trim(text.substr(0, at), kTrimmed));
        text.remove_prefix(at + 1);
    }
    if (!text.empty()) pieces.push_back(trim(text, kTrimmed));
    return pieces;
}

std::string trim(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return std::string();
    const size_t last = text.find_last_not_of(characters);
    return std::string(text.substr(first, last - first + 1));
}

std::string stringReplace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    size_t at;
    while ((at = text.find(from, start)) != std::string_view::npos) {
        result.append(text, start, at - start);
        result.append(to);
        start = at + from.size();
    }
    result.append(text, start, std::string_view::npos);
    return result;
}
