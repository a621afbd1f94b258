// RewardedVideo: the battlefield's side of the rewarded-video kit: the
// identifier the field listens under, the item box's offer played, and the
// kit's notices, which the game scene hears and hands over here.
#pragma once

#include <string>

class Battlefield;

namespace RewardedVideo {

// The advertising identifier the field listens to the kit under (a
// deployment value the application hands over at launch); empty: no video.
void setAppId(std::string appId);
const std::string& appId();

// True only when a video can be shown now.
bool ready();
// The player took the offer: the drawn prize waits for the video, which
// plays with the music paused.
void play(Battlefield& scene);

// The kit's notices while the field listens.
void startPlaying();
void finishedPlaying(Battlefield& scene);
void failedPlaying(Battlefield& scene);
void adClose(Battlefield& scene);

}  // namespace RewardedVideo
