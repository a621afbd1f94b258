// A fresh folder under the system's temporary folder, removed with everything
// in it when the test ends.
#pragma once

#include <string>
#include <vector>

namespace testutil {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const;

    static void writeBytes(const std::string& path, const std::string& bytes);
    static std::string readBytes(const std::string& path);

private:
    std::string path_;
};

}  // namespace testutil
