#include "game/platform/ADFMovieReward.h"

#include "game/platform/UnavailableServices.h"

namespace Adfurikun {
namespace {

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
