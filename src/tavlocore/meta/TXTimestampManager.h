#pragma once

#include "tavlocore/meta/TXProjectDataManager.h"
#include "tavlocore/meta/TXTimestamp.h"

#include <QList>

#include <optional>

namespace tavlocore {

// Posted on the project's centre, object: the manager.
inline const QString kTimestampManagerChanged = QStringLiteral("TimestampManagerChanged");

// The project's milestones, in the order they were added; kept in
// "Milestones.cbor".
class TXTimestampManager : public TXProjectDataManager {
public:
    static std::shared_ptr<TXTimestampManager> create(std::weak_ptr<TXProject> project);
    explicit TXTimestampManager(std::weak_ptr<TXProject> project) : TXProjectDataManager(std::move(project)) { }

    QString dataFileName() const override { return QStringLiteral("Milestones.cbor"); }

    QList<TXTimestamp> timestamps() const { return m_timestamps; }
    // The milestone kept: a milestone whose metaString the project already
    // has (ignoring case) takes the new name and date in its place. One
    // without a usable name or a date is refused: the answer is then
    // invalid.
    TXTimestamp addTimestamp(const TXTimestamp& timestamp);
    void removeTimestamp(const TXTimestamp& timestamp);
    // By metaString, ignoring case (what a query names).
    std::optional<TXTimestamp> timestampWithMetaString(const QString& metaString) const;

    // Every milestone at once; one undo step.
    void setTimestamps(const QList<TXTimestamp>& timestamps);

protected:
    FileFormat fileFormat() const override { return {"com.quenfar.tavlo.milestones", "milestones", 1, 1}; }
    QCborMap encodeContents() const override;
    std::vector<const char*> contentKeys() const override;
    bool decodeContents(const QCborMap& body) override;
    void resetContents() override { m_timestamps.clear(); }
    QString damagedDescription() const override;
    QString changeNotificationName() const override { return kTimestampManagerChanged; }

private:
    int indexOfMetaString(const QString& metaString) const;

    QList<TXTimestamp> m_timestamps;
};

} // namespace tavlocore
