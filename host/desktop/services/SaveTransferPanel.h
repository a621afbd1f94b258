// SaveTransferPanel: carrying the saved game to another machine, opened from
// the settings' transfer row (through SaveTransfer). A modal panel over the running scene, of one of
// two kinds.
//
// Export shows the saved game as its text code (SaveCode) and writes the same
// code to "save_code.txt" in the writable folder, naming the file's full path,
// so a desktop player can carry the file instead of the text.
//
// Import takes a code typed or pasted into its field, or read from that same
// file, and asks before anything happens: the import replaces the whole saved
// game. A refused code is told with its reason and changes nothing; an
// accepted one is on disk before the battlefield restarts on it, with the top
// bar's heads read again first, so nothing of the game left behind is ever
// written over the new one.
#pragma once

#include <string>

#include "engine/ui/Panel.h"
#include "game/menus/SaveTransfer.h"

namespace engine::ui {
class Button;
class Text;
class TextField;
}  // namespace engine::ui

class SaveTransferPanel : public engine::ui::Panel {
public:
    using Kind = SaveTransfer::Kind;

    static constexpr const char* kNodeName = "save_transfer_panel";
    // Above the game and its menus, below the save notice and the host's panels.
    static constexpr int kZOrder = 0x7ffffe00;
    static constexpr const char* kCodeFile = "save_code.txt";
    // The most of a code the export shows: a longer one (far beyond any real
    // saved game) would not fit one picture of text; the file holds it whole.
    static constexpr size_t kShownCodeLength = 12000;

    static constexpr const char* kExportTitle = "导出存档";
    static constexpr const char* kImportTitle = "导入存档";
    static constexpr const char* kQuestion = "导入会替换现在的存档，确定吗？";
    static constexpr const char* kImported = "存档已导入，游戏将以导入的存档重新开始。";
    static constexpr const char* kPlaceholder = "在此粘贴存档代码";

    // Lays a panel of that kind over the running scene (the import's field
    // ready for typing); null when no scene runs or a panel is open already.
    static SaveTransferPanel* open(Kind kind);
    // The panel on the running scene, or null.
    static SaveTransferPanel* shown();
    // Where the code file lives: the writable folder's save_code.txt.
    static std::string codeFilePath();

    Kind kind() const { return kind_; }
    // The export's code text; null in an import panel.
    engine::ui::Text* codeText() const { return codeText_; }
    // The import's field; null in an export panel.
    engine::ui::TextField* codeField() const { return field_; }
    // What the panel says about the file, or why nothing was imported.
    engine::ui::Text* noticeLine() const { return notice_; }

    // Import: fills the field with the code file's text.
    void readFile();
    // Import: asks the question, then imports on yes.
    void askToImport();
    void close();

private:
    void build(Kind kind);
    engine::ui::Button* addButton(const char* name, const char* caption, bool wide,
                                  engine::Vec2 at);
    void buildExport();
    void buildImport();
    void importNow();
    void tell(const std::string& text, bool refusal);

    Kind kind_ = Kind::Export;
    engine::ui::Text* codeText_ = nullptr;
    engine::ui::TextField* field_ = nullptr;
    engine::ui::Text* notice_ = nullptr;
    bool done_ = false;
};
