#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace tavlocore {

class TXBaseFigure;
class TXProject;

// A task figure of a project as a plain value: what task lists and the
// project summaries show without the project open. Copies may go to any
// thread.
class TXProxyFigure {
public:
    // Figures with a start or due date, tags or a checkbox are tasks.
    static bool isInterestingFigure(const TXBaseFigure& figure);
    // The figure's entry in "Project Proxy.plist" (docs/FORMAT.md).
    static QVariantMap propertyListForFigureInIdeaSpace(const TXBaseFigure& figure, const QString& ideaSpaceUUID,
                                                       const TXProject& project);
    // The proxy an entry describes; only known keys of the right types are
    // taken, and an entry without a figure and idea-space UUID gives none.
    static std::optional<TXProxyFigure> proxyFigureWithPropertyList(const QVariant& entry, const QString& projectPath,
                                                                   const QString& projectUUID);

    QString title() const { return m_title; }
    int percentComplete() const { return m_percentComplete; }
    int rating() const { return m_rating; }
    int priority() const { return m_priority; }
    bool isCheckmarkVisible() const { return m_checkmarkVisible; }
    int checkedValue() const { return m_checkedValue; }
    // Invalid when the task has none.
    QDateTime startDate() const { return m_startDate; }
    QDateTime dueDate() const { return m_dueDate; }
    QDateTime doneDate() const { return m_doneDate; }
    qint32 duration() const { return m_duration; }
    int durationUnits() const { return m_durationUnits; }

    QStringList tagUUIDs() const { return m_tagUUIDs; }
    // Filled in on the main thread from the tag sets.
    QStringList tagNames() const { return m_tagNames; }
    void setTagNames(const QStringList& names) { m_tagNames = names; }
    QStringList tagEmojis() const { return m_tagEmojis; }
    void setTagEmojis(const QStringList& emojis) { m_tagEmojis = emojis; }
    QStringList resourceNames() const { return m_resourceNames; }

    QString projectPath() const { return m_projectPath; }
    QUrl projectURL() const { return m_projectPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_projectPath); }
    QString drawingUUID() const { return m_drawingUUID; }
    QString figureUUID() const { return m_figureUUID; }
    QString sectionName() const { return m_sectionName; }
    QString ideaSpaceName() const { return m_ideaSpaceName; }
    // The app-scheme link that opens the figure in its project.
    QUrl linkURL() const;
    // The asset an asset figure shows; empty for other figures. Summaries
    // read from disk carry no file location.
    QString assetUUID() const { return m_assetUUID; }
    QString assetType() const { return m_assetType; }
    QUrl assetURL() const { return m_assetURL; }
    void setAssetURL(const QUrl& url) { m_assetURL = url; }

    bool operator==(const TXProxyFigure&) const = default;

private:
    QString m_title;
    int m_percentComplete = 0;
    int m_rating = 0;
    int m_priority = 0;
    bool m_checkmarkVisible = false;
    int m_checkedValue = 0;
    QDateTime m_startDate;
    QDateTime m_dueDate;
    QDateTime m_doneDate;
    qint32 m_duration = 0;
    int m_durationUnits = 3;
    QStringList m_tagUUIDs;
    QStringList m_tagNames;
    QStringList m_tagEmojis;
    QStringList m_resourceNames;
    QString m_projectPath;
    QString m_projectUUID;
    QString m_drawingUUID;
    QString m_figureUUID;
    QString m_sectionName;
    QString m_ideaSpaceName;
    QString m_assetUUID;
    QString m_assetType;
    QUrl m_assetURL;
};

} // namespace tavlocore
