// FieldHandlers: what the subsystems above the battlefield do when the field
// hands over to them. The boss battle, the conversations, the stage clear and
// the rebirth live in libraries that build on this one, so they install their
// handlers here at launch, as the menu panels install their makers in
// TabPanels, and the game scene's handlers of the same names run them. With
// none installed an event does nothing, as a tab with no panel opens none.
#pragma once

#include <functional>
#include <string_view>

class Battlefield;

class FieldHandlers {
public:
    using Handler = std::function<void(Battlefield&)>;
    using Conversation = std::function<void(Battlefield&, int n)>;

    // The handler of one of the scene's custom events, named by its events::
    // constant; a null handler uninstalls.
    static void setEventHandler(std::string_view event, Handler handler);
    static void runEvent(std::string_view event, Battlefield& field);

    // Opens story conversation n over the field.
    static void setConversation(Conversation conversation);
    static void openConversation(Battlefield& field, int n);

    // The tutorial after a restart that reopens no conversation.
    static void setTutorialResume(Handler resume);
    static void resumeTutorial(Battlefield& field);
    // The tutorial's checks when the player comes back to the battlefield's tab.
    static void setTutorialReturn(Handler onReturn);
    static void returnToField(Battlefield& field);

    // Takes the tutorial's spotlight away (a tap on the field that the story asked for).
    static void setSpotlightRemover(std::function<void(bool immediately)> remover);
    static void removeSpotlight(bool immediately);

    // The ending's prestige reset, which the ending question after the last
    // stage boss runs; false when there is none.
    static void setEndingReset(std::function<void()> reset);
    static bool runEndingReset();
};
