// StoryConversations: the story conversations of the tutorial on the
// battlefield. It opens conversation n, and what the end of each one does
// to the field, the tab bar and the store; after a restart it resumes the
// tutorial where it stood, and when the player comes back to the
// battlefield's tab it starts the conversation the story waits for (see
// TutorialReturn) or ends the tutorial. Its windows are StoryWindows.
#pragma once

class StoryConversations {
public:
    // Hands the battlefield these handlers.
    static void install();
};
