#pragma once

#include "tavlocore/project/TXProjectDataFile.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace tavlocore {

class TXProject;

// The file name of every list of smart filters: in a repository folder and,
// as a logical file, in a project package.
inline const QString kTXSmartFiltersFileName = QStringLiteral("Smart Filters.plist");

// A saved organizer query with a title. Records are shared: a record
// belongs to a list by being in it, and lists compare records by identity.
// A null title is one the record does not have.
struct TXSmartFilter {
    QString uuid;
    QString title;
    QString query;
};
using TXSmartFilterPointer = std::shared_ptr<TXSmartFilter>;
using TXSmartFilterList = QList<TXSmartFilterPointer>;

namespace smartfilters {

// The records of a property-list array. Of each dictionary only "uuid",
// "title" and "query" are read, and only when they hold strings; other
// elements and keys are ignored. Anything but an array gives no records.
TXSmartFilterList filtersFromPropertyList(const QVariant& value);
// The array that filtersFromPropertyList reads back; a record without a
// title is written without one.
QVariantList propertyListFromFilters(const TXSmartFilterList& filters);

// Sorts by title, ignoring case; records of equal titles keep their order.
void sortByTitle(TXSmartFilterList& filters);

struct FileContents {
    TXSmartFilterList filters;
    // The file was there but could not be read as an array.
    bool damaged = false;
    // Where a damaged file was moved; empty when it stayed.
    QString movedAsidePath;
};
// A missing file gives no records. A file that is not a property-list
// array gives none either and, when asked, is moved aside under a new name
// so that the next write does not replace what it held.
FileContents readFile(const QString& path, bool moveAsideWhenDamaged);
// Creates the folders leading to the file and replaces it at once (atomic).
bool writeFile(const QString& path, const TXSmartFilterList& filters, QString* error = nullptr);

} // namespace smartfilters

// The project's own smart filters, the logical file "Smart Filters.plist"
// of its package (an XML property list like the repositories' files). A
// change counts as an edit of the project and is written with its next
// save. Main thread.
class TXProjectSmartFilters : public TXProjectDataFile {
public:
    explicit TXProjectSmartFilters(std::function<void()> changed);

    // The part of an open project; null for a project without one.
    static std::shared_ptr<TXProjectSmartFilters> ofProject(const TXProject& project);

    // The records as last read or set; the caller's list shares them.
    const TXSmartFilterList& filters() const { return m_filters; }
    // The list as it is now becomes the file's contents.
    void setFilters(const TXSmartFilterList& filters);
    // The stored file could not be read; its bytes stay in the package,
    // also in a copy saved elsewhere, until the list is first set.
    bool wasDamaged() const { return m_damaged; }

    QString dataFileName() const override { return kTXSmartFiltersFileName; }
    bool isDataFileDirty() const override { return m_dirty; }
    QByteArray encodeDataFile() const override;
    bool decodeDataFile(const QByteArray& data, TXError* error) override;
    void dataFileWasSaved() override { m_dirty = false; }

private:
    std::function<void()> m_changed;
    TXSmartFilterList m_filters;
    bool m_dirty = false;
    bool m_damaged = false;
    QByteArray m_damagedData;
};

} // namespace tavlocore
