// StoryTutorial: hands the battlefield its story: the story conversation
// window and the spotlight, installed once at start-up.
#pragma once

class StoryTutorial {
public:
    static void install();
};
