/*
 * Turns file names into paths, reads whole files, finds the writable directory and replaces files
 * through a temporary. Reads resolve their name with fullPathForFilename(), which tries the search
 * paths and then the resource root, so both should be set before the first lookup. Directory
 * checks, directory creation and atomic writes take their path as given. Stored directories pass
 * through withSlash(), which lets the rest of the code join paths by plain concatenation.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string withSlash(std::string directory) {
    // An empty directory stays empty: a slash added to it would name the filesystem root.
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    return directory;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setResourceRoot(const std::string& directory) {
    m_resourceRoot = withSlash(directory);
}

void FileUtils::addSearchPath(const std::string& path) {
    m_searchPaths.push_back(withSlash(path));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& p : paths)
        addSearchPath(p);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty())
        return filename;
    if (isAbsolute(filename))
        return filename;
    // With root "/game/" and search path "hd/", "a.png" is tried as "/game/hd/a.png" and then as
    // "/game/a.png"; the first regular file wins.
    for (const std::string& searchPath : m_searchPaths) {
        std::string candidate =
            (isAbsolute(searchPath) ? searchPath : m_resourceRoot + searchPath) + filename;
        if (isRegularFile(candidate))
            return candidate;
    }
    std::string candidate = m_resourceRoot + filename;
    if (isRegularFile(candidate))
        return candidate;
    // The unchanged relative name is then opened against the process's working directory.
    return filename;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !filename.empty() && isRegularFile(fullPathForFilename(filename));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::readFile(const std::string& filename, std::string& contents) const {
    contents.clear();
    std::string path = fullPathForFilename(filename);
    if (!isRegularFile(path))
        return false;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
        contents.append(buffer, n);
    // fread() returns 0 both at the end of the file and on an error; only ferror() tells them
    // apart. After an error the partial contents are dropped, so a caller never sees half a file.
    bool ok = !ferror(file);
    fclose(file);
    if (!ok)
        contents.clear();
    return ok;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string contents;
    readFile(filename, contents);
    return contents;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string contents;
    readFile(filename, contents);
    return std::vector<uint8_t>(contents.begin(), contents.end());
}

std::string FileUtils::getWritablePath() const {
    // The environment is read only while no path is set, and the choice is kept. Setting an empty
    // path brings this default back on the next call.
    if (m_writablePath.empty()) {
        const char* xdg = getenv("XDG_DATA_HOME");
        const char* home = getenv("HOME");
        if (xdg && *xdg) {
            m_writablePath = withSlash(xdg) + "quibs/";
        } else if (home && *home) {
            m_writablePath = withSlash(home) + ".local/share/quibs/";
        } else {
            m_writablePath = "./quibs-data/";
        }
    }
    // Tested on every call, so a directory deleted meanwhile is made again. The path is returned
    // even when creation fails, and a later write then reports its own error.
    if (!isDirectoryExist(m_writablePath) && !createDirectories(m_writablePath)) {
        log("FileUtils: cannot create the data directory %s", m_writablePath.c_str());
    }
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& directory) {
    m_writablePath = withSlash(directory);
}

bool FileUtils::createDirectories(const std::string& path) {
    std::string partial;
    for (size_t i = 0; i < path.size(); ++i) {
        partial += path[i];
        // Makes each level in turn: "/a/b/" calls mkdir for "/a/" and then "/a/b/", skipping the
        // bare root. The end-of-string test covers a path without a final slash, and levels that
        // already exist are passed over.
        if ((path[i] == '/' || i + 1 == path.size()) && partial != "/") {
            if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

namespace {

std::function<void(const std::string&)>& writeObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

}  // namespace

void FileUtils::setWriteObserver(std::function<void(const std::string& path)> observer) {
    writeObserver() = std::move(observer);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents, std::string* why) {
    const auto fail = [why](const char* what, const std::string& file) {
        const std::string reason = std::string(what) + " " + file + ": " + strerror(errno);
        if (why)
            *why = reason;
        else
            log("FileUtils: %s", reason.c_str());
    };
    // Named for this process: two copies writing the same file never share a half-written temporary.
    std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
    // The temporary lies in the target's own directory because rename() cannot cross filesystems.
    // O_TRUNC empties one left behind under the same name.
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail("cannot write", temporary);
        return false;
    }
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // write() may take fewer bytes than asked, so the loop moves on by what was written; an
        // interrupted call is simply repeated.
        ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // Reported before close() and unlink(), which may change the errno that the message
            // uses.
            fail("cannot write", temporary);
            close(fd);
            unlink(temporary.c_str());
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The data must be on disk before the rename, or a crash could leave the new name pointing at
    // incomplete contents.
    const bool synced = fsync(fd) == 0;
    // When the flush fails, the short circuit skips this close(), so the branch below does it;
    // either way the descriptor is closed once.
    if (!synced || close(fd) != 0) {
        if (!synced)
            close(fd);
        fail("cannot flush", temporary);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        fail("cannot replace", path);
        unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string directory = path.substr(0, path.find_last_of('/') + 1);
    // "save/a.txt" gives "save/", and a bare "a.txt" gives an empty string, hence ".". Failure
    // here is ignored because the new file is already in place.
    int dirFd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    if (writeObserver())
        writeObserver()(path);
    return true;
}

}  // namespace engine
