#include "game/battle/FieldHandlers.h"

#include <map>
#include <string>

namespace {

struct Installed {
    std::map<std::string, FieldHandlers::Handler, std::less<>> events;
    FieldHandlers::Conversation conversation;
    FieldHandlers::Handler tutorialResume;
    FieldHandlers::Handler tutorialReturn;
    std::function<void(bool)> spotlightRemover;
    std::function<void()> endingReset;
};

Installed& installed() {
    static Installed handlers;
    return handlers;
}

// Each runs a copy: a handler may lead to an install of its own.
void run(FieldHandlers::Handler handler, Battlefield& field) {
    if (handler) handler(field);
}

}  // namespace

void FieldHandlers::setEventHandler(std::string_view event, Handler handler) {
    if (handler)
        installed().events[std::string(event)] = std::move(handler);
    else if (auto found = installed().events.find(event); found != installed().events.end())
        installed().events.erase(found);
}

void FieldHandlers::runEvent(std::string_view event, Battlefield& field) {
    auto found = installed().events.find(event);
    if (found != installed().events.end()) run(found->second, field);
}

void FieldHandlers::setConversation(Conversation conversation) {
    installed().conversation = std::move(conversation);
}

void FieldHandlers::openConversation(Battlefield& field, int n) {
    if (Conversation conversation = installed().conversation) conversation(field, n);
}

void FieldHandlers::setTutorialResume(Handler resume) {
    installed().tutorialResume = std::move(resume);
}

void FieldHandlers::resumeTutorial(Battlefield& field) { run(installed().tutorialResume, field); }

void FieldHandlers::setTutorialReturn(Handler onReturn) {
    installed().tutorialReturn = std::move(onReturn);
}

void FieldHandlers::returnToField(Battlefield& field) { run(installed().tutorialReturn, field); }

void FieldHandlers::setSpotlightRemover(std::function<void(bool immediately)> remover) {
    installed().spotlightRemover = std::move(remover);
}

void FieldHandlers::removeSpotlight(bool immediately) {
    if (auto remover = installed().spotlightRemover) remover(immediately);
}

void FieldHandlers::setEndingReset(std::function<void()> reset) {
    installed().endingReset = std::move(reset);
}

bool FieldHandlers::runEndingReset() {
    std::function<void()> reset = installed().endingReset;
    if (!reset) return false;
    reset();
    return true;
}
