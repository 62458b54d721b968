#pragma once

#include <QObject>
#include <QtGlobal>

#include <memory>

class QMimeData;

namespace canvas {

// The general pasteboard of the transfer commands, with the change count
// that tells a new copy from the one pasted before.
class GeneralPasteboard {
public:
    virtual ~GeneralPasteboard() = default;
    // Null when the pasteboard holds nothing.
    virtual const QMimeData* contents() const = 0;
    // Grows with every change of the contents; never negative.
    virtual qint64 changeCount() const = 0;
    virtual void setContents(std::unique_ptr<QMimeData> contents) = 0;
};

// The system clipboard.
class ClipboardPasteboard : public QObject, public GeneralPasteboard {
    Q_OBJECT
public:
    explicit ClipboardPasteboard(QObject* parent = nullptr);
    const QMimeData* contents() const override;
    qint64 changeCount() const override { return m_changeCount; }
    void setContents(std::unique_ptr<QMimeData> contents) override;

private:
    qint64 m_changeCount = 0;
};

// A pasteboard of its own, for relays and tests.
class PrivatePasteboard : public GeneralPasteboard {
public:
    PrivatePasteboard();
    ~PrivatePasteboard() override;
    const QMimeData* contents() const override { return m_contents.get(); }
    qint64 changeCount() const override { return m_changeCount; }
    void setContents(std::unique_ptr<QMimeData> contents) override;

private:
    std::unique_ptr<QMimeData> m_contents;
    qint64 m_changeCount = 0;
};

} // namespace canvas
