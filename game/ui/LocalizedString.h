// The per-language string table ("Localizable.strings" in res/ja.lproj or
// res/en.lproj): a handful of texts looked up by key with a default. The
// language folder goes to the end of the search paths, so a table found
// earlier in the search paths wins.
//
// Table syntax: one "key" = "text"; per line. Lines are cut at "=", every
// part trimmed of "; \t\v\r\n\"'"; lines without "=" are ignored; the first
// definition of a key wins; "\n" (backslash, n) in a text is a line break.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class LocalizedString {
public:
    // The table, read on first use in the device language of that moment.
    static LocalizedString* getInstance();
    // Drops the table; the next getInstance reads it again (tests, restarts).
    static void destroyInstance();
    // Where the device language comes from (a language code such as "ja" or
    // "en-US"); by default the system's preferred language (engine::preferredLanguage).
    static void setLanguageSource(std::function<std::string()> source);

    bool init();
    // The table's text for key, else fallback; "\n" pairs become line breaks.
    std::string getString(std::string_view key, std::string_view fallback) const;
    bool isJapanese() const { return japanese_; }

    // The table a "Localizable.strings" text defines, by the syntax above.
    using Table = std::map<std::string, std::string, std::less<>>;
    static Table readTable(std::string_view content);
    // The numbers (from 1) of the lines that are neither blank, a comment nor
    // a "key" = "value"; entry: a damaged table still gives what it can.
    static std::vector<int> damagedLines(std::string_view content);

    // Cuts text at each delimiter; empty pieces between delimiters are
    // skipped, each other piece is trimmed (and may trim to "").
    static std::vector<std::string> split(std::string_view text, char delimiter);

private:
    static LocalizedString* m_mySingleton;

    Table table_;
    bool japanese_ = false;
};

// text without leading and trailing characters from the set.
std::string trim(std::string_view text, std::string_view characters);
// Every occurrence of from replaced by to, left to right, never rescanning a
// replacement. An empty from changes nothing.
std::string stringReplace(std::string_view text, std::string_view from, std::string_view to);
