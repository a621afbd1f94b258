// ProperNames: the names of the game's people and things, which a line of text
// never breaks inside: every boss's name (a title and a name, parted by a space,
// each kept whole), every artifact's name and the three fighters. The text
// layout keeps them whole once they are installed.
#pragma once

#include <string>
#include <vector>

class ProperNames {
public:
    static constexpr const char* kFighters[] = {"武士", "忍者", "僧兵"};

    // Read from "boss.json" and "item.json"; a missing file adds no names.
    static std::vector<std::string> read();
    // Hands read() to the text layout.
    static void install();
};
