#include "host/desktop/SaveCodeCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/io/KeyValueStore.h"
#include "game/rules/SaveCode.h"

namespace kk::desktop {

namespace {

constexpr const char* kTerminal = "-";

std::optional<std::string> readAll(const std::string& file) {
    std::ostringstream text;
    if (file == kTerminal) {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One character past the longest code is enough to refuse it as too long.
    std::string code(SaveCode::kMaxCodeLength + 1, '\0');
    in.read(code.data(), static_cast<std::streamsize>(code.size()));
    code.resize(static_cast<size_t>(in.gcount()));
    return code;
}

}  // namespace

std::optional<SaveCodeCommand> SaveCodeCommand::consume(std::vector<std::string>& args,
                                                        std::string& error) {
    std::optional<SaveCodeCommand> command;
    for (size_t i = 0; i < args.size();) {
        const bool isExport = args[i] == "--export-save";
        if (!isExport && args[i] != "--import-save") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = args[i] + " needs a file (\"-\" for the terminal)";
            return std::nullopt;
        }
        command = SaveCodeCommand{isExport ? Kind::Export : Kind::Import, args[i + 1]};
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    }
    return command;
}

const char* SaveCodeCommand::helpText() {
    return "  --export-save FILE write the saved game as a text code to FILE (\"-\": print it)\n"
           "  --import-save FILE replace the saved game with the code in FILE (\"-\": paste it);\n"
           "                     close the game first\n";
}

int SaveCodeCommand::run(const std::string& dataDir) const {
    engine::KeyValueStore store(dataDir);
    const auto loaded = store.load();
    if (kind == Kind::Export) {
        if (loaded == engine::KeyValueStore::LoadResult::Fresh) {
            std::fprintf(stderr, "kubikatana: no saved game in %s\n", dataDir.c_str());
            return 1;
        }
        const std::string code = SaveCode::exportCode(store);
        if (file == kTerminal) {
            std::printf("%s\n", code.c_str());
            return 0;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << code << '\n';
        if (!out.flush()) {
            std::fprintf(stderr, "kubikatana: cannot write %s\n", file.c_str());
            return 1;
        }
        std::fprintf(stderr, "kubikatana: the saved game's code is in %s\n", file.c_str());
        return 0;
    }
    const auto code = readAll(file);
    if (!code) {
        std::fprintf(stderr, "kubikatana: cannot read %s\n", file.c_str());
        return 1;
    }
    std::string detail;
    const SaveCode::Refusal refusal = SaveCode::importCode(*code, store, &detail);
    if (refusal != SaveCode::Refusal::None) {
        std::fprintf(stderr, "kubikatana: the code was refused, nothing changed: %s\n",
                     SaveCode::messageFor(refusal).c_str());
        if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
        return 1;
    }
    std::fprintf(stderr, "kubikatana: the saved game in %s is now the imported one\n",
                 dataDir.c_str());
    return 0;
}

}  // namespace kk::desktop
