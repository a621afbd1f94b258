// StoryTutorial: hands the battlefield its story: the story conversations
// and the boss conversations with their windows (the story conversation
// window, the spotlight, the boss's conversation window), installed once at
// start-up.
#pragma once

class StoryTutorial {
public:
    static void install();
};
