// MenuTabs: hands the tab change the menu panels and the tutorial spotlight,
// which live above the battlefield, and the battlefield the screen of a won
// boss battle and the ending's prestige reset. The application calls
// install() once at launch; tabs whose screens are still to come open an
// empty frame.
#pragma once

class MenuTabs {
public:
    static void install();
};
