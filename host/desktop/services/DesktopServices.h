// DesktopServices: the host services of the desktop game, each a stand-in
// that makes its feature usable in a window: the banner strip, the sandbox
// store, the simulated rewarded video, the desktop's share, review and
// bonus-code panels, and the settings' save transfer. The desktop host
// installs them at launch; none of them is part of the phone's library.
#pragma once

class DesktopServices {
public:
    // Installs a fresh stand-in of every kind (listeners forgotten); tests
    // call it again to start from a clean set.
    static void install();
    // Real time that passed in the host, called once per frame also while
    // the game's frame loop is stopped (a playing video stops it and only
    // the host's time can end it).
    static void advance(float realSeconds);
};
