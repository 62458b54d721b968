/*
 * Implements two pasteboards behind one interface, the system clipboard through QClipboard and a
 * private one that owns its data. Both raise a change count when their contents change, which lets
 * a paste tell a new copy from a repeated one.
 */
#include "canvas/transfer/PasteDispatcherPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace canvas {

ClipboardPasteboard::ClipboardPasteboard(QObject* parent)
    : QObject(parent)
{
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
    const qint64 before = m_changeCount;
    // QClipboard takes ownership, hence release(). If dataChanged arrives during this call, the
    // count has already gone from 4 to 5, say, and the check below does not make it 6.
    clipboard->setMimeData(contents.release(), QClipboard::Clipboard);
    // Platforms that report the change late still count it once now.
    if (m_changeCount == before)
        ++m_changeCount;
}

PrivatePasteboard::PrivatePasteboard() = default;
PrivatePasteboard::~PrivatePasteboard() = default;

void PrivatePasteboard::setContents(std::unique_ptr<QMimeData> contents)
{
    // The previous contents are destroyed here, so a pointer obtained from contents() must not be
    // kept across this call.
    m_contents = std::move(contents);
    ++m_changeCount;
}

} // namespace canvas
