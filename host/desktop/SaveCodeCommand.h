// SaveCodeCommand: moving a saved game between machines from the command line.
//   --export-save FILE   write the saved game's code to FILE ("-": the terminal)
//   --import-save FILE   replace the saved game with the code in FILE ("-": typed in)
// Either one runs instead of the game, on the --data-dir folder (or the
// default one), and says what it did.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kk::desktop {

class SaveCodeCommand {
public:
    enum class Kind { Export, Import };

    // Takes the command's options out of args; nullopt when there is none.
    // A command without its file puts the reason in error.
    static std::optional<SaveCodeCommand> consume(std::vector<std::string>& args,
                                                  std::string& error);
    static const char* helpText();

    // The process's exit status: 0 done, 1 refused or failed (said on stderr).
    int run(const std::string& dataDir) const;

    Kind kind = Kind::Export;
    std::string file;
};

}  // namespace kk::desktop
