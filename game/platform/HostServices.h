// HostServices: the few calls a host makes on the game's services as a
// whole. The desktop host calls advance() once per window frame with the real
// time that passed, also while the game's frame loop is stopped (a playing
// rewarded video stops it and only the host's time can end it).
#pragma once

class HostServices {
public:
    static void advance(float realSeconds);
    // Puts back the desktop service of every kind and forgets listeners (tests).
    static void resetToDesktop();
};
