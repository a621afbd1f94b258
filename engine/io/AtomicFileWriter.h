// Durable file writes for the store and for FileUtils: whole writes that loop
// over short writes and EINTR, fsync of files and folders, and replacing a
// file through a temporary beside it so readers see the old or the new bytes.
// Every failure comes back as false plus a message naming the step and errno.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AtomicFileWriter {
public:
    // Creates or truncates path, writes data, fsyncs and closes it. On failure
    // the partly written file is removed.
    static bool writeSynced(const std::string& path, std::string_view data, std::string& error);
    // Writes path + ".tmp", then renames it over path and syncs the folder.
    static bool replaceFile(const std::string& path, std::string_view data, std::string& error);
    // Makes the folder's entries (renames, new names) durable.
    static bool syncFolder(const std::string& folder, std::string& error);
    static bool renameFile(const std::string& from, const std::string& to, std::string& error);

    // The folder part of a path ("." when it has none).
    static std::string folderOf(const std::string& path);

private:
    static bool writeAll(int fd, std::string_view data);
};

}  // namespace engine
