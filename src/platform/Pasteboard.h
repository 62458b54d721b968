#pragma once

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace platform {

// Types of this program keep their pasteboard names; on this platform each is
// carried as the MIME format "application/x-" + name.
QString mimeFormatForPasteboardType(const QString& type);
bool pasteboardHasType(const QMimeData& pasteboard, const QString& type);
QByteArray pasteboardDataForType(const QMimeData& pasteboard, const QString& type);
// Strings are UTF-8.
QString pasteboardStringForType(const QMimeData& pasteboard, const QString& type);
void setPasteboardDataForType(QMimeData& pasteboard, const QByteArray& data, const QString& type);
void setPasteboardStringForType(QMimeData& pasteboard, const QString& string, const QString& type);
// Adds a marker (an empty value).
void addPasteboardMarker(QMimeData& pasteboard, const QString& type);

// Markers several writers add; they count by presence alone.
inline const QString kQuenfarPasteboardCutIndicator = QStringLiteral("com.quenfar.pasteboard.cut");
inline const QString kQuenfarPasteboardMoveIndicator = QStringLiteral("com.quenfar.pasteboard.move");
inline const QString kQuenfarPasteboardDuplicateIndicator = QStringLiteral("com.quenfar.pasteboard.duplicate");

// A file the canvas drags out of the window: no view of this program takes
// a drop that carries it, so the file cannot land back in a project.
inline const QString kFromTavloSelectToolIndicatorPasteboardType =
    QStringLiteral("com.quenfar.tavlo.FromTavloSelectToolIndicator");
// Whether the contents carry that marker, under its name or its MIME form.
bool carriesDragOutMarker(const QMimeData& pasteboard);

// Contents of several pasteboard items: one per dragged row or copied
// object. The first item's formats (and the URLs of all) stand for the whole
// for readers that see one item, and for other programs.
class DraggedItemsMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit DraggedItemsMimeData(std::vector<std::unique_ptr<QMimeData>> items);
    ~DraggedItemsMimeData() override;

    QList<const QMimeData*> items() const;
    // The items of any contents: its items, or the contents as the one item.
    static QList<const QMimeData*> itemsOf(const QMimeData* contents);

private:
    std::vector<std::unique_ptr<QMimeData>> m_items;
};

// A pasteboard: its contents and the change count that tells a new copy
// from the one pasted before. Main thread.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // The system clipboard, one object for the whole program: the canvas and
    // the organizer read the same contents and count the same changes.
    static Pasteboard& generalPasteboard();

    // Null when the pasteboard holds nothing.
    virtual const QMimeData* contents() const = 0;
    // One per pasteboard item; empty when the pasteboard holds nothing.
    QList<const QMimeData*> items() const { return DraggedItemsMimeData::itemsOf(contents()); }
    // Grows with every change of the contents; never negative.
    virtual qint64 changeCount() const = 0;
    virtual void setContents(std::unique_ptr<QMimeData> contents) = 0;
    // Replaces the contents with the items, carrying the markers on the
    // whole; nothing written (false) for no items.
    bool writeObjects(std::vector<std::unique_ptr<QMimeData>> items, const QStringList& markers = {});
    void clearContents() { setContents(nullptr); }
};

// The system clipboard.
class ClipboardPasteboard : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit ClipboardPasteboard(QObject* parent = nullptr);
    const QMimeData* contents() const override;
    qint64 changeCount() const override { return m_changeCount; }
    void setContents(std::unique_ptr<QMimeData> contents) override;

private:
    qint64 m_changeCount = 0;
};

// A pasteboard of its own, for relays (duplicate) and tests; what it holds
// never leaves the program.
class PrivatePasteboard : public Pasteboard {
public:
    PrivatePasteboard();
    ~PrivatePasteboard() override;
    // A new one with a name no other pasteboard has.
    static std::unique_ptr<PrivatePasteboard> pasteboardWithUniqueName();
    QString name() const { return m_name; }
    const QMimeData* contents() const override { return m_contents.get(); }
    qint64 changeCount() const override { return m_changeCount; }
    void setContents(std::unique_ptr<QMimeData> contents) override;

private:
    QString m_name;
    std::unique_ptr<QMimeData> m_contents;
    qint64 m_changeCount = 0;
};

} // namespace platform
