#pragma once

#include "tavlocore/text/TXTextRange.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace tavlocore {

class TXAsset;
class TXBaseFigure;
class TXProject;

// Pasteboard types: the target's property list, and its title as text.
inline const QString kTXBaseJumpTargetPasteboardType = QStringLiteral("com.quenfar.tavlo.jump-target");
inline const QString kTXBaseJumpTargetTitlePasteboardType = QStringLiteral("com.quenfar.tavlo.jump-target-title");

// A place to go: a project and, in it, an organizer item, a figure, a page,
// a text or time range or a point; or an outside URL. A value: copies are
// independent and equality compares the place, not how it was made.
//
// Link form (scheme "tavlo"):
//   absolute  tavlo://project<project path>?uuid=<project>&item=…&figure=…
//   relative  tavlo://?item=…&figure=…          (lies in the current project)
//   action    tavlo://?action=…                 (acts on the selection)
// Further query items: name (item title), wikilink, page (from 1),
// range ("location,length"), point ("x,y").
class TXBaseJumpTarget {
public:
    static constexpr const char* kScheme = "tavlo";
    static constexpr const char* kActionLinkPrefix = "tavlo://?action";
    // The Welcome project is named by this path instead of a location.
    static constexpr const char* kWelcomeProjectPath = "/welcome";
    // Outside links longer than this are refused without being parsed.
    static constexpr int kMaximumHyperlinkLength = 8192;

    static TXBaseJumpTarget jumpTargetWithProjectURL(const QUrl& projectURL);
    static TXBaseJumpTarget jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
        const QUrl& projectURL, const QString& itemUUID, const QString& figureUUID);
    static TXBaseJumpTarget jumpTargetWithOrganizerItemAssetUUID(const QString& itemUUID);
    static TXBaseJumpTarget jumpTargetWithOrganizerItemAssetUUIDPoint(const QString& itemUUID, const QPointF& point);
    static TXBaseJumpTarget jumpTargetWithOrganizerItemAssetUUIDFigureUUID(const QString& itemUUID,
                                                                          const QString& figureUUID);
    // Resolved by title when followed (wikilinks).
    static TXBaseJumpTarget jumpTargetWithOrganizerItemAssetTitle(const QString& title);
    static TXBaseJumpTarget jumpTargetWithFigureUUID(const QString& figureUUID);
    static TXBaseJumpTarget jumpTargetWithURL(const QUrl& url);

    // Targets made from the model objects: the project with its UUID and
    // location; an organizer item; a figure within its idea space.
    static TXBaseJumpTarget jumpTargetWithProject(const TXProject& project);
    static TXBaseJumpTarget jumpTargetWithOrganizerItemAsset(const TXAsset& asset);
    static TXBaseJumpTarget jumpTargetWithFigure(const TXBaseFigure& figure);

    // No target for other schemes, the application's own commands
    // ("defaults-…", "search…"), malformed or over-long links.
    static std::optional<TXBaseJumpTarget> jumpTargetFromHyperlink(const QUrl& link);

    // Plain dictionary for projects and the pasteboard. Reading drops fields
    // of the wrong type or form and ignores unknown keys; no target when the
    // value is not a dictionary.
    QVariantMap propertyList() const;
    static std::optional<TXBaseJumpTarget> jumpTargetWithPropertyList(const QVariant& propertyList);
    // The pasteboard's data of kTXBaseJumpTargetPasteboardType, which other
    // programs may have put there: no target for data over the size limit,
    // data that is not a property list dictionary, or a dictionary that
    // names nothing to go to (TXJumpTargetPasteboard.cpp).
    static constexpr qsizetype kMaximumPasteboardDataSize = 256 * 1024;
    static std::optional<TXBaseJumpTarget> jumpTargetWithPasteboardData(const QByteArray& data);

    // Project reference. UUIDs are kept in upper case; text that is not a
    // UUID is not kept. The URL is a file URL of the package (empty for none
    // and for the Welcome project).
    QString projectUUID() const { return m_projectUUID; }
    void setProjectUUID(const QString& uuid);
    QUrl projectURL() const;
    void setProjectURL(const QUrl& url);
    QString projectPath() const { return m_projectPath; }
    // An absolute path, or kWelcomeProjectPath.
    void setProjectPath(const QString& path);
    QString lastKnownProjectPath() const { return m_lastKnownProjectPath; }
    bool isWelcomeProject() const;
    bool isJumpProjectUnspecified() const { return m_projectUUID.isEmpty() && m_projectPath.isEmpty(); }
    // Records a bookmark of the project's package, so the project can be
    // found again after it moved; false when there is no package to mark.
    bool encodeBookmarkForProjectURL();
    QByteArray projectBookmarkData() const { return m_projectBookmark; }
    // Makes the target relative: it then lies in whatever project is current.
    void clearProject();
    // Whether the target lies in the project with this UUID and location
    // path; a relative target lies in every project.
    bool isJumpWithinProjectIdentifiedBy(const QString& projectUUID, const QString& projectLocation) const;

    QString organizerItemAssetUUID() const { return m_itemUUID; }
    void setOrganizerItemAssetUUID(const QString& uuid);
    QString organizerItemAssetTitle() const { return m_itemTitle; }
    void setOrganizerItemAssetTitle(const QString& title) { m_itemTitle = title; }
    QString figureUUID() const { return m_figureUUID; }
    void setFigureUUID(const QString& uuid);
    bool isWikilinkJump() const { return !m_wikilinkTitle.isEmpty(); }
    // The title a wikilink finds its page by: its own, else the item title
    // the target names (a link made from a typed title carries only that).
    QString wikilinkTitle() const { return m_wikilinkTitle.isEmpty() ? m_itemTitle : m_wikilinkTitle; }
    void setWikilinkTitle(const QString& title) { m_wikilinkTitle = title; }

    // PDF page, counted from 1; values below 1 mean none.
    std::optional<int> number() const { return m_number; }
    void setNumber(std::optional<int> page);
    // Text range; for movie and music figures the location is in seconds.
    std::optional<TXTextRange> range() const { return m_range; }
    void setRange(std::optional<TXTextRange> range);
    std::optional<QPointF> point() const { return m_point; }
    void setPoint(std::optional<QPointF> point);

    // Outside target (web page or file), opened instead of shown.
    QUrl URL() const { return m_url; }
    // The link the target was decoded from; empty when made in code.
    QUrl originalHyperlinkURL() const { return m_originalHyperlinkURL; }
    bool isActionJump() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    // The title, else the item or wikilink title, else the project's name.
    QString titleForHyperlink() const;

    // Empty when the target names nothing a link can carry. An outside
    // target answers its own URL; an action target its original link.
    QUrl encodedAsHyperlinkURL() const;
    QUrl encodedAsRelativeHyperlinkURL() const;

    bool operator==(const TXBaseJumpTarget& other) const;

private:
    QUrl encodedHyperlink(bool includeProject) const;

    QString m_projectUUID;
    QString m_projectPath;
    QString m_lastKnownProjectPath;
    QByteArray m_projectBookmark;
    QString m_itemUUID;
    QString m_itemTitle;
    QString m_figureUUID;
    QString m_wikilinkTitle;
    std::optional<int> m_number;
    std::optional<TXTextRange> m_range;
    std::optional<QPointF> m_point;
    QUrl m_url;
    QUrl m_originalHyperlinkURL;
    QString m_title;
};

} // namespace tavlocore
