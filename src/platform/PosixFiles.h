#pragma once

// Small helpers shared by the file services that work on descriptors
// (FileSystem, ZipArchive, TemporaryFolder). Not a public API.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <unistd.h>

namespace platform::posix {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0) {
            const int saved = errno;
            ::close(m_fd);
            errno = saved;
        }
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

inline QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The message for an errno value, for error texts.
QString errnoText(int error);

// Reads until `size` bytes or end of file; -1 on error (errno set).
ssize_t readFully(int fd, char* buffer, size_t size);
// Writes all bytes, retrying short writes; false on error (errno set).
bool writeFully(int fd, const char* data, size_t size);

} // namespace platform::posix
