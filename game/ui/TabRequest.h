// TabRequest: how a button asks for a tab: the click sound, the tab number
// stored under `tab_change` and flushed, then the "tab_change" event (which
// carries nothing; the game scene reads the key).
#pragma once

class TabRequest {
public:
    static void send(int tab);
};
