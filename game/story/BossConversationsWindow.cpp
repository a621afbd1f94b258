#include "game/story/BossConversationsWindow.h"

namespace {

BossConversationsWindow::Opener& installed() {
    static BossConversationsWindow::Opener opener;
    return opener;
}

}  // namespace

void BossConversationsWindow::install(Opener opener) { installed() = std::move(opener); }

void BossConversationsWindow::reset() { installed() = nullptr; }

bool BossConversationsWindow::open(engine::Node* parent, int order, std::vector<BossLine> lines,
                                   const std::string& bossName, const Callback& onEnd) {
    if (!installed() || lines.empty()) return false;
    return installed()(parent, order, std::move(lines), bossName, onEnd);
}
