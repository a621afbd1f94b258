// HeadsCheckpoint: saves the heads earned in play together with the time
// stamp of offline earnings, in one flush. The two go together because the
// stamp says up to when the game has paid: heads saved under an older stamp
// would have the time already played paid again as offline earnings if the
// process died before the next save. Going to the background and the save
// during play both go through here.
#pragma once

class HeadsCheckpoint {
public:
    // Seconds of play between two saves, so a crash loses at most this much.
    static constexpr double kPlaySeconds = 30;

    // Stores the top bar's heads and `background_time` = now, then flushes.
    static bool save();
};
