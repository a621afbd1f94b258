// The desktop game program run as a player or a script starts it: its exit
// code and what it said on stderr.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kk::testing {

struct ProgramResult {
    int code = -1;
    std::string said;  // stderr
};

// Runs KK_GAME_PROGRAM with args, its stderr kept in `log`.
ProgramResult runGameProgram(const std::vector<std::string>& args,
                             const std::filesystem::path& log);

}  // namespace kk::testing
