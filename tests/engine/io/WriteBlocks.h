// Ways to make every write in a folder fail, for tests of saves that cannot
// be written, and a runner that keeps such a test in a child process: the
// blocks change process-wide limits or the effective user.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testutil {

struct WriteBlock {
    const char* name;
    // Makes writes in the folder fail; returns "" or why it could not.
    std::function<std::string(const std::string& folder)> block;
    std::function<std::string(const std::string& folder)> unblock;
};

// A full disk (a file size limit), a read-only folder, and the backup's name
// taken by a folder (the rename of the old file fails after the new one is written).
const std::vector<WriteBlock>& writeBlocks();
// The blocks a whole game meets: a full disk and a read-only folder.
std::vector<WriteBlock> diskBlocks();

// Runs body in a forked child; returns what it reports ("" when all held),
// with a note when the child did not end normally.
std::string runInChild(const std::function<std::string()>& body);

}  // namespace testutil
