/*
 * Stores typed data, strings and markers in QMimeData under prefixed format names, and passes such
 * contents through the system clipboard or a private pasteboard. writeObjects() takes ownership of
 * the items, bundles several into one DraggedItemsMimeData, adds the markers and hands the result
 * to setContents(). Readers get the single items back through itemsOf(), and compare change counts
 * to notice new contents.
 */
#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <QUuid>

namespace platform {

QString mimeFormatForPasteboardType(const QString& type)
{
    return QStringLiteral("application/x-") + type;
}

bool pasteboardHasType(const QMimeData& pasteboard, const QString& type)
{
    return pasteboard.hasFormat(mimeFormatForPasteboardType(type));
}

bool carriesDragOutMarker(const QMimeData& pasteboard)
{
    return pasteboard.hasFormat(kFromTavloSelectToolIndicatorPasteboardType)
        || pasteboardHasType(pasteboard, kFromTavloSelectToolIndicatorPasteboardType);
}

QByteArray pasteboardDataForType(const QMimeData& pasteboard, const QString& type)
{
    return pasteboard.data(mimeFormatForPasteboardType(type));
}

QString pasteboardStringForType(const QMimeData& pasteboard, const QString& type)
{
    return QString::fromUtf8(pasteboardDataForType(pasteboard, type));
}

void setPasteboardDataForType(QMimeData& pasteboard, const QByteArray& data, const QString& type)
{
    pasteboard.setData(mimeFormatForPasteboardType(type), data);
}

void setPasteboardStringForType(QMimeData& pasteboard, const QString& string, const QString& type)
{
    setPasteboardDataForType(pasteboard, string.toUtf8(), type);
}

void addPasteboardMarker(QMimeData& pasteboard, const QString& type)
{
    // Test for a marker with pasteboardHasType(): reading its data gives an empty array whether it
    // is there or not.
    setPasteboardDataForType(pasteboard, QByteArray(), type);
}

// Keeps the items and copies the first one's formats onto the whole.
DraggedItemsMimeData::DraggedItemsMimeData(std::vector<std::unique_ptr<QMimeData>> items)
    : m_items(std::move(items))
{
    if (m_items.empty())
        return;
    const QMimeData& first = *m_items.front();
    for (const QString& format : first.formats())
        setData(format, first.data(format));
    QList<QUrl> urls;
    for (const auto& item : m_items)
        urls += item->urls();
    // Comes after the copying, so the full list replaces the first item's URLs: two items with one
    // file each give two URLs.
    if (!urls.isEmpty())
        setUrls(urls);
}

DraggedItemsMimeData::~DraggedItemsMimeData() = default;

// The pointers are borrowed and last only as long as this object.
QList<const QMimeData*> DraggedItemsMimeData::items() const
{
    QList<const QMimeData*> items;
    items.reserve(qsizetype(m_items.size()));
    for (const auto& item : m_items)
        items.append(item.get());
    return items;
}

QList<const QMimeData*> DraggedItemsMimeData::itemsOf(const QMimeData* contents)
{
    // The cast gives null for null contents as well, which then fall through to the empty list.
    if (auto* items = qobject_cast<const DraggedItemsMimeData*>(contents))
        return items->items();
    if (contents)
        return {contents};
    return {};
}

Pasteboard& Pasteboard::generalPasteboard()
{
    // The application object owns and deletes the pasteboard, so the application must exist before
    // the first call, and the reference must not be used after it is gone.
    static ClipboardPasteboard* general = new ClipboardPasteboard(QCoreApplication::instance());
    return *general;
}

bool Pasteboard::writeObjects(std::vector<std::unique_ptr<QMimeData>> items, const QStringList& markers)
{
    if (items.empty())
        return false;
    std::unique_ptr<QMimeData> contents;
    // A lone item is written as it is, without a bundle; itemsOf() still reports it as one item.
    if (items.size() == 1)
        contents = std::move(items.front());
    else
        contents = std::make_unique<DraggedItemsMimeData>(std::move(items));
    for (const QString& marker : markers)
        addPasteboardMarker(*contents, marker);
    setContents(std::move(contents));
    return true;
}

ClipboardPasteboard::ClipboardPasteboard(QObject* parent)
    : QObject(parent)
{
    // The signal also reports copies made by other programs, so those raise the count too.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this]() { ++m_changeCount; });
}

const QMimeData* ClipboardPasteboard::contents() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

void ClipboardPasteboard::setContents(std::unique_ptr<QMimeData> contents)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // If the signal arrives during the call, the count has already gone from, say, 5 to 6 and is
    // left alone; otherwise it is raised below.
    const qint64 before = m_changeCount;
    // The clipboard takes ownership of the released object.
    if (contents)
        clipboard->setMimeData(contents.release(), QClipboard::Clipboard);
    else
        clipboard->clear(QClipboard::Clipboard);
    // Platforms that report the change late still count it once now.
    if (m_changeCount == before)
        ++m_changeCount;
}

PrivatePasteboard::PrivatePasteboard() = default;
PrivatePasteboard::~PrivatePasteboard() = default;

std::unique_ptr<PrivatePasteboard> PrivatePasteboard::pasteboardWithUniqueName()
{
    auto pasteboard = std::make_unique<PrivatePasteboard>();
    pasteboard->m_name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return pasteboard;
}

void PrivatePasteboard::setContents(std::unique_ptr<QMimeData> contents)
{
    // Destroys the previous contents, so pointers from an earlier contents() call become invalid.
    // Clearing counts as a change too.
    m_contents = std::move(contents);
    ++m_changeCount;
}

} // namespace platform
