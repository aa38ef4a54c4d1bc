/*
 * Holds an flock on a file through an open descriptor; closing it in the destructor frees the
 * lock, and the file itself stays.
 */
#include "host/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0)
        close(m_fd);
}

std::string DataFolderLock::acquire(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "the data folder \"" + folder + "\" is not a folder";
    if (access(folder.c_str(), W_OK) != 0)
        return "the data folder \"" + folder + "\" cannot be written";
    // stat fails on an empty path, so back() has a character here.
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + "quibs.lock";
    // O_CLOEXEC keeps a program started with exec from inheriting the descriptor and holding the
    // lock.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return "the data folder \"" + folder + "\" cannot be written (" + std::strerror(errno) + ")";
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return "another copy of quibs is using the data folder \"" + folder + "\"";
    }
    m_fd = fd;
    return {};
}

}  // namespace host
