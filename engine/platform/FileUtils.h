#pragma once
// Files: the resource root with its search paths, whole-file reads, and the writable directory.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils& getInstance();

    // The folder the assets live in; relative names are looked up below it.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    // Extra folders (absolute, or relative to the resource root), tried in order before the root.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The full path of an existing file; a relative name found nowhere resolves to itself.
    std::string fullPathForFilename(const std::string& filename) const;
    // Resolves like fullPathForFilename, then tests whether a regular file is there.
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads of a resolved name; false / empty when the file cannot be read.
    bool readFile(const std::string& filename, std::string& contents) const;
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // The per-user data directory (ends with '/'); created when first asked for.
    // Default: $XDG_DATA_HOME/quibs/ or ~/.local/share/quibs/. The host may override it.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

    // Replaces the file in one step: writes a temporary file beside it, flushes it to disk and
    // renames it over the old one, so a crash leaves either the old or the new contents. A failure
    // is logged, or only described in `*why` when the caller keeps its own account of failures.
    static bool writeFileAtomically(const std::string& path, const std::string& contents,
                                    std::string* why = nullptr);
    static bool createDirectories(const std::string& path);
    // Told the path after each replacement that succeeded: the browser build then copies its data
    // folder into the page's storage. Empty: nobody is told.
    static void setWriteObserver(std::function<void(const std::string& path)> observer);

  private:
    FileUtils();
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    mutable std::string m_writablePath;
};

}  // namespace engine
