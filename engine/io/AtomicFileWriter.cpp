#include "engine/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string describe(const char* step, const std::string& path, int err) {
    return std::string(step) + " " + path + ": " + std::strerror(err);
}

int closeKeepingErrno(int fd) {
    int saved = errno;
    int rc = ::close(fd);
    errno = saved;
    return rc;
}

}  // namespace

bool AtomicFileWriter::writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

bool AtomicFileWriter::writeSynced(const std::string& path, std::string_view data,
                                   std::string& error) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = describe("cannot create", path, errno);
        return false;
    }
    const char* failedStep = nullptr;
    if (!writeAll(fd, data)) {
        failedStep = "cannot write";
    } else if (::fsync(fd) != 0) {
        failedStep = "cannot sync";
    }
    if (failedStep) {
        error = describe(failedStep, path, errno);
        closeKeepingErrno(fd);
        ::unlink(path.c_str());
        return false;
    }
    // A delayed write error (NFS, some FUSE layers) can surface only here.
    if (::close(fd) != 0 && errno != EINTR) {
        error = describe("cannot close", path, errno);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

bool AtomicFileWriter::syncFolder(const std::string& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = describe("cannot open folder", folder, errno);
        return false;
    }
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    bool ok = rc == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!ok) error = describe("cannot sync folder", folder, errno);
    ::close(fd);
    return ok;
}

bool AtomicFileWriter::renameFile(const std::string& from, const std::string& to,
                                  std::string& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = describe("cannot rename", from, errno) + " to " + to;
    return false;
}

bool AtomicFileWriter::replaceFile(const std::string& path, std::string_view data,
                                   std::string& error) {
    std::string temp = path + ".tmp";
    if (!writeSynced(temp, data, error)) return false;
    if (!renameFile(temp, path, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    return syncFolder(folderOf(path), error);
}

std::string AtomicFileWriter::folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace engine
