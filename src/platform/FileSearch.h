#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// Where a file search looks, in order, and how far.
struct FileSearchScope {
    // Walked in this order; a folder already walked is not walked again.
    QStringList folders;
    // Never entered.
    QStringList excludedFolders;
    int maximumDepth = 24;
    qint64 maximumEntries = 2'000'000;
    int timeLimitMilliseconds = 20'000;
};

enum class FileSearchEnd { Stopped, Exhausted, Cancelled, EntryLimit, TimeLimit };

struct FileSearchResult {
    // The accepted items, in the order they were met.
    QStringList matches;
    FileSearchEnd end = FileSearchEnd::Exhausted;
    qint64 entries = 0;
    // Folders below the maximum depth were left out.
    bool depthLimited = false;
};

enum class FileSearchVerdict { Skip, Accept, AcceptAndStop };

struct FileSearchRequest {
    FileSearchScope scope;
    // Items whose name ends in "." and this, in any case.
    QString extension;
    // Plain files with the extension are offered too, not only folders.
    bool includeFiles = false;
    // Called on the walk's thread for every item with the extension.
    std::function<FileSearchVerdict(const QString& path)> matcher;
};

// Walks folders for the items with an extension, off the main thread. Hidden
// folders, the trash, the excluded folders and the insides of packages are
// never entered, links are not followed, and the walk ends when the matcher
// says so or at its bounds. Main thread API.
class FileSearch : public QObject {
    Q_OBJECT
public:
    explicit FileSearch(QObject* parent = nullptr);
    // Cancels a running walk and waits a little for it to stop.
    ~FileSearch() override;

    // Replaces a running search, which then reports nothing.
    void start(const FileSearchRequest& request);
    void cancel();
    bool isSearching() const;

signals:
    // On the main thread, once per search that was neither cancelled nor
    // replaced.
    void searchFinished(const platform::FileSearchResult& result);

private:
    struct Walk;
    std::shared_ptr<Walk> m_walk;
};

} // namespace platform
