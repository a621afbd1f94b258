// StatusFigures: what the status screen's window shows of one fighter: his
// level, attack, attack rhythm, damage rate and critical chance, with every
// skill and artifact that raises them. The screen shows these; the battle
// computes its own blows.
#pragma once

#include <string>

class GameRules;

struct StatusFigures {
    int level = 1;        // a fighter not yet acquired shows level 1
    double attack = 0;    // with the monk's first skill and the attack artifacts
    float interval = 0;   // seconds between attacks; 0 for the samurai, who attacks on taps
    double critical = 0;  // chance in percent, skills and artifacts

    std::string levelText, attackText, speedText, damageText, criticalText;

    // Fighter 1 samurai, 2 ninja, 3 warrior monk; levels and artifacts from the rules' store.
    static StatusFigures of(const GameRules& rules, int fighter);
};
