// BossConversations: the conversations before and after a boss fight
// ("boss_kaiwa"), played in BossConversationsWindow, and what follows them:
// the fight, the clean-up after a random boss, the stage clear or, after
// boss 8, the question whether to take the ending.
#pragma once

class BossConversations {
public:
    // Hands the battlefield the handler of "boss_kaiwa".
    static void install();
};
