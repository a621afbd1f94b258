// KaiwaDialog: what the story and the shop keeper's conversation windows
// share. A modal window shows one line of a conversation at a time,
// revealed one character every 0.05 s; a tap on its next button first
// completes the line, then moves to the next one, and after the last line
// the window marks the conversation as read, fades out and calls back.
//
// A conversation is every line of the conversation file with its id, which
// stand together in the file: the window plays as many lines as the id has
// from its first one, never past the end of the file. A file or an id with
// no lines shows nothing and never calls back. A damaged layout is named on
// stderr and nothing opens; the conversation then counts as read and the
// caller is told at once, so the story waiting for it goes on.
//
// The line on screen is state of the class's instance, as the handlers of
// the window find it afresh: callers open one conversation at a time.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Label.h"

namespace engine::ui {
class Text;
}

class KaiwaDialog : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kFont = "font/main.ttf";
    static constexpr const char* kRevealKey = "kaiwa_schedule";
    static constexpr float kRevealInterval = 0.05f;
    static constexpr float kFadeInSeconds = 0.3f;
    // After the fade-in; the first tap is taken 1.0 s after opening.
    static constexpr float kFirstTapDelay = 0.7f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr float kLineSpacing = 10;
    // `chara` of a line said in `window`; any other shows `kaiwa_player`.
    static constexpr int kWindowSpeaker = 1;

    void initialize() {}

    // The label the reveal writes to, in the place and style of the layout's template.
    static engine::RefPtr<engine::Label> labelLike(const engine::ui::Text& model);

    // The array index of the line on screen.
    int getCurrentLine() const { return currentLine_; }
    const std::string& getLineText() const { return lineText_; }
    const std::string& getShownText() const { return shownText_; }
    bool isRevealing() const { return revealing_; }
    // The label the reveal writes to, of the window opened last.
    engine::Label* getLabel() const { return label_.get(); }

protected:
    using Instance = KaiwaDialog* (*)();
    struct Kind {
        const char* layout;
        const char* conversations;
        bool clearBackground;  // transparent yet still modal
        Instance instance;     // the class's instance, made afresh if forgotten
    };

    // Shows conversation `id` over parent. writeWithEnd puts whatever the
    // end of the conversation changes into the store just before the read
    // mark is flushed, so both reach the disk together; onEnd runs once the
    // window has gone.
    void open(const Kind& kind, engine::Node* parent, int id, const Callback& writeWithEnd,
              const Callback& onEnd);

    // The store writes of each class, unflushed: opening, playing, read to the end.
    virtual void markOpened(int) {}
    virtual void markPlaying(int) {}
    virtual void markRead(int id) = 0;

private:
    struct Window;
    using Lines = std::shared_ptr<const nlohmann::json>;

    void revealTick();
    void showLine(const nlohmann::json& line, Window& window);
    void next(const std::shared_ptr<Window>& window);
    void finish(const std::shared_ptr<Window>& window);
    static void finishUnopened(KaiwaDialog& dialog, int id, const Callback& writeWithEnd,
                               const Callback& onEnd);

    int currentLine_ = 0;
    int revealedBytes_ = 0;
    std::string shownText_;
    bool revealing_ = false;
    std::string lineText_;
    int lineLength_ = 0;
    engine::RefPtr<engine::Label> label_;
};
