// MenuTabs: hands the tab change the menu panels and the tutorial spotlight,
// which live above the battlefield, and the battlefield the handlers of the
// subsystems above it: the boss battle with its reward screen, the story's
// and the bosses' conversations (without their windows, which
// StoryTutorial::install adds), the stage clear, the rebirth and the
// ending's prestige reset. The application calls install() once at launch;
// tabs whose screens are still to come open an empty frame.
#pragma once

class MenuTabs {
public:
    static void install();
};
