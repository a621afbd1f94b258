#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the game's resource files live and which ones it names: the folder that holds res/, the
// lookup through the game's search paths, and the expanded lists of every file the game loads by
// name.
namespace content {

// The folder that holds res/.
std::filesystem::path resourceRoot();

// Finds a file the way the game does, through the engine's search paths (set up by
// GameResources).
std::optional<std::filesystem::path> locate(const std::string& name);

std::string readFile(const std::filesystem::path& path);

// Applies one integer to a printf-style pattern such as "boss_%02d.png".
std::string formatName(const char* pattern, int value);

// Every picture file the game loads by name (not the sheet frames, not layouts or data).
std::vector<std::string> pictureNames();

// Every sound, particle file, sheet and font file.
std::vector<std::string> soundNames();
std::vector<std::string> particleNames();

// The battle sheet's frames, without the ".png" ending.
const std::vector<std::string>& sheetFrameWords();

}  // namespace content
