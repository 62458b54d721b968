#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace tavlocore {

class TXBaseFigure;

// Click codes of flags.
enum TXFlagClickCode : int {
    kTXFlagClickNone = 0,
    kTXFlagClickOpen = 2,
    kTXFlagClickBookmarkColor = 3,
    kTXFlagClickNotes = 4,
    kTXFlagClickTask = 5,
    kTXFlagClickTag = 6,
    kTXFlagClickDates = 7,
    kTXFlagClickRating = 8,
    kTXFlagClickPriority = 9,
    kTXFlagClickReferences = 10,
};

// Flag UUIDs: what a flag shows.
inline const QString kTXFlagUUIDAction = QStringLiteral("Action");
inline const QString kTXFlagUUIDBookmark = QStringLiteral("Bookmark");
inline const QString kTXFlagUUIDNote = QStringLiteral("Note");
inline const QString kTXFlagUUIDCheckbox = QStringLiteral("Checkbox");
inline const QString kTXFlagUUIDTag = QStringLiteral("Tag");
inline const QString kTXFlagUUIDDates = QStringLiteral("Dates");
inline const QString kTXFlagUUIDStar = QStringLiteral("Star");
inline const QString kTXFlagUUIDPriority = QStringLiteral("Priority");
inline const QString kTXFlagUUIDReferences = QStringLiteral("References");
// --- adornments ---
// The figure's decoration picture: shown, never clicked.
inline const QString kTXFlagUUIDDecoration = QStringLiteral("Decoration");
// --- end of adornments ---

// A clickable adornment of a figure (note, tag, bookmark, task checkbox…),
// in view coordinates.
class TXBaseFlag {
public:
    virtual ~TXBaseFlag() = default;
    std::shared_ptr<TXBaseFigure> figure() const { return m_figure.lock(); }
    void setFigure(const std::shared_ptr<TXBaseFigure>& figure) { m_figure = figure; }
    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF& bounds) { m_bounds = bounds; }
    QString flagUUID() const { return m_flagUUID; }
    void setFlagUUID(const QString& uuid) { m_flagUUID = uuid; }
    // A tag flag's tag UUID.
    QVariant data() const { return m_data; }
    void setData(const QVariant& data) { m_data = data; }
    // Plain text.
    QString tooltip() const { return m_tooltip; }
    void setTooltip(const QString& tooltip) { m_tooltip = tooltip; }
    // A TXFlagClickCode.
    int handleClick() const { return m_clickCode; }
    void setClickCode(int code) { m_clickCode = code; }
    // --- tag capsules ---
    // A tag flag drawn as a capsule: the title it shows on its colour;
    // empty for a flag drawn as a picture.
    QString capsuleTitle() const { return m_capsuleTitle; }
    void setCapsuleTitle(const QString& title) { m_capsuleTitle = title; }
    QColor capsuleColor() const { return m_capsuleColor; }
    void setCapsuleColor(const QColor& color) { m_capsuleColor = color; }
    // --- end of tag capsules ---

    // Pictures of flags, drawn at the size asked for (points).
    static QImage bookmarkFlagImageWithColorIndexOfSize(int colorIndex, const QSizeF& size);
    // "Priority1" … "Priority5"; null for other values.
    static QImage imageForPriority(int priority);
    // "Priority1".."Priority5", "Tag", "Star", "Checked0".."Checked100", "Note",
    // "Dates", "References", "Action"; null for other names.
    static QImage imageForFlagUUID(const QString& flagUUID);

private:
    std::weak_ptr<TXBaseFigure> m_figure;
    QRectF m_bounds;
    QString m_flagUUID;
    QVariant m_data;
    QString m_tooltip;
    int m_clickCode = 0;
    // --- tag capsules ---
    QString m_capsuleTitle;
    QColor m_capsuleColor;
    // --- end of tag capsules ---
};

using TXFlagPointer = std::shared_ptr<TXBaseFlag>;
using TXFlagList = std::vector<TXFlagPointer>;

} // namespace tavlocore
