#include "host/desktop/services/DesktopSharedPicture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace DesktopSharedPicture {

namespace {

constexpr const char* kNamePrefix = "KubiKatana-";
constexpr const char* kExtension = ".png";
// Past this many copies within one second something else is wrong.
constexpr int kMostAttempts = 100;

std::string systemReason(int error) { return std::generic_category().message(error); }

// Closes the descriptor when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; the errno of a failed close, else 0.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Copies everything from one descriptor to the other; the errno of the first failure, else 0.
int copyAll(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += put;
        }
    }
}

Outcome failed(std::string reason) {
    Outcome outcome;
    outcome.reason = std::move(reason);
    return outcome;
}

}  // namespace

std::string stampedName(int64_t unixTime, int attempt) {
    const std::time_t when = static_cast<std::time_t>(unixTime);
    std::tm local{};
    char stamp[32] = "";
    if (localtime_r(&when, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = kNamePrefix;
    name += stamp;
    if (attempt > 1) {
        name += '-';
        name += std::to_string(attempt);
    }
    return name + kExtension;
}

Outcome keep(const std::string& picture, const std::string& folder, int64_t unixTime) {
    if (folder.empty()) return failed("找不到图片文件夹（没有主文件夹）");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return failed("无法创建文件夹 " + folder + "（" + error.message() + "）");
    if (!std::filesystem::is_directory(folder, error)) return failed(folder + " 不是文件夹");

    FileDescriptor source(::open(picture.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0)
        return failed("无法读取截图 " + picture + "（" + systemReason(errno) + "）");

    for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
        const std::string path =
            (std::filesystem::path(folder) / stampedName(unixTime, attempt)).string();
        // O_EXCL: a name that exists, now or by the time of the call, is never written.
        FileDescriptor copy(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (copy.get() < 0) {
            if (errno == EEXIST) continue;
            return failed("无法在 " + folder + " 中保存（" + systemReason(errno) + "）");
        }
        int problem = copyAll(source.get(), copy.get());
        const int closing = copy.close();
        if (!problem) problem = closing;
        if (problem) {
            ::unlink(path.c_str());
            return failed("无法写入 " + path + "（" + systemReason(problem) + "）");
        }
        Outcome outcome;
        outcome.kept = true;
        outcome.path = path;
        return outcome;
    }
    return failed("在 " + folder + " 中找不到未被占用的文件名");
}

}  // namespace DesktopSharedPicture
