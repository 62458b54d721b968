/*
 * Moves whole buffers over a descriptor by looping on read and write, and turns an errno value
 * into text.
 */
#include "platform/PosixFiles.h"

#include <cstring>

namespace platform::posix {

QString errnoText(int error)
{
    char buffer[256];
    // The GNU strerror_r answers a pointer that may or may not be `buffer`.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

ssize_t readFully(int fd, char* buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0) {
            // A signal came before any byte moved, so `done` still holds and the same request is
            // made again.
            if (errno == EINTR)
                continue;
            return -1;
        }
        // End of file gives a count below `size`, not an error.
        if (n == 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

bool writeFully(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace platform::posix
