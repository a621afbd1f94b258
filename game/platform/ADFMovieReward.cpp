#include "game/platform/ADFMovieReward.h"

#include "engine/core/MainThreadQueue.h"

namespace Adfurikun {
namespace {

// What the game calls until its host installs its own kit: no video is ever
// prepared, and a play nobody can show ends at the next frame, as a kit that
// failed would.
class UnavailableMovieRewardKit : public MovieRewardKit {
public:
    void initialize(const std::string&) override {}
    bool isPrepared(const std::string&) const override { return false; }
    void play(const std::string& appId) override {
        engine::MainThreadQueue::instance().post([appId] {
            ADFMovieReward::notifyFailedPlaying(appId.c_str());
            ADFMovieReward::notifyAdClose(appId.c_str());
        });
    }
};

std::unique_ptr<MovieRewardKit>& installedKit() {
    static std::unique_ptr<MovieRewardKit> kit;
    return kit;
}

std::string text(const char* value) { return value ? std::string(value) : std::string(); }

}  // namespace

std::map<std::string, ADFMovieRewardDelegate*, std::less<>>& ADFMovieReward::listeners() {
    static std::map<std::string, ADFMovieRewardDelegate*, std::less<>> table;
    return table;
}

MovieRewardKit& ADFMovieReward::kit() {
    auto& kit = installedKit();
    if (!kit) kit = std::make_unique<UnavailableMovieRewardKit>();
    return *kit;
}

void ADFMovieReward::installKit(std::unique_ptr<MovieRewardKit> kit) {
    listeners().clear();
    installedKit() = std::move(kit);
}

void ADFMovieReward::initializeWithAppID(const char* appId) { kit().initialize(text(appId)); }

void ADFMovieReward::setDelegate(const char* appId, ADFMovieRewardDelegate* delegate) {
    listeners()[text(appId)] = delegate;
    if (delegate && kit().isPrepared(text(appId))) delegate->prepareSuccess(appId);
}

void ADFMovieReward::detachDelegate(const char* appId) {
    auto& table = listeners();
    auto found = table.find(text(appId));
    if (found != table.end()) table.erase(found);
}

bool ADFMovieReward::isPrepared(const char* appId) { return kit().isPrepared(text(appId)); }

void ADFMovieReward::play(const char* appId) { kit().play(text(appId)); }

void ADFMovieReward::dispose() { kit().dispose(); }

ADFMovieRewardDelegate* ADFMovieReward::delegateFor(const char* appId) {
    auto& table = listeners();
    auto found = table.find(text(appId));
    return found == table.end() ? nullptr : found->second;
}

void ADFMovieReward::notifyPrepareSuccess(const char* appId) {
    if (auto* delegate = delegateFor(appId)) delegate->prepareSuccess(appId);
}

void ADFMovieReward::notifyStartPlaying(const char* appId, const char* adNetworkName) {
    if (auto* delegate = delegateFor(appId)) delegate->startPlaying(appId, adNetworkName);
}

void ADFMovieReward::notifyFinishedPlaying(const char* appId) {
    if (auto* delegate = delegateFor(appId)) delegate->finishedPlaying(appId);
}

void ADFMovieReward::notifyFailedPlaying(const char* appId) {
    if (auto* delegate = delegateFor(appId)) delegate->failedPlaying(appId);
}

void ADFMovieReward::notifyAdClose(const char* appId) {
    if (auto* delegate = delegateFor(appId)) delegate->adClose(appId);
}

}  // namespace Adfurikun
