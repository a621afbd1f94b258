// TextBMFont: a bitmap-font text widget (prices, counters). Like Text, it
// keeps its text when the font is missing and then draws nothing.
#pragma once

#include <string>

#include "engine/render/BitmapLabel.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextBMFont : public Widget {
public:
    static RefPtr<TextBMFont> create();
    static RefPtr<TextBMFont> create(const std::string& text, const std::string& fntFile);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // False when the font cannot be loaded.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    BitmapLabel* getLabel() const { return label_.get(); }
    // A text wider than this is drawn smaller to fit; 0: no limit.
    void setMaxWidth(float width);
    float getMaxWidth() const { return maxWidth_; }

private:
    void fitToLabel();

    RefPtr<BitmapLabel> label_;
    std::string text_;
    std::string fntFile_;
    float maxWidth_ = 0;
};

}  // namespace engine::ui
