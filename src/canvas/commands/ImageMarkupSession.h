#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tavlocore {
class TXAssetFigure;
} // namespace tavlocore

namespace canvas {

// What came of reading the editor's copy back: the picture encoded in the
// figure's own format and written to `path`, or why not.
struct MarkedUpPicture {
    enum class Outcome { Written, Unreadable, WriteFailed };
    Outcome outcome = Outcome::Unreadable;
    QString path;
    QString error;
};

// One picture out in an image editor of the desktop: a copy of the figure's
// file, which the editor saves to as often as the user likes. Each save that
// differs from the last one seen is read back on a worker (bounded, as any
// outside file) and reported once. Editors that save by writing a new file
// and renaming it over the old one are followed through the folder's watch.
class ImageMarkupSession : public QObject {
    Q_OBJECT
public:
    // Copies the file into `folder` under its own name; none, with the
    // reason, when the copy cannot be made.
    static ImageMarkupSession* startWithCopyOf(const QString& original, const QString& folder,
                                               std::shared_ptr<tavlocore::TXAssetFigure> figure, QObject* parent,
                                               QString* error);

    QString copyPath() const { return m_copy; }
    std::shared_ptr<tavlocore::TXAssetFigure> figure() const { return m_figure.lock(); }

    // Where the next picture read back is written: a fresh folder each time,
    // so that an undo can still name the one before.
    using ResultFolderMaker = std::function<QString(QString* error)>;
    void setResultFolderMaker(ResultFolderMaker maker) { m_resultFolder = std::move(maker); }

    // Called on the main thread with every save read back.
    using Handler = std::function<void(const MarkedUpPicture& picture)>;
    void setHandler(Handler handler) { m_handler = std::move(handler); }

private:
    ImageMarkupSession(const QString& copy, std::shared_ptr<tavlocore::TXAssetFigure> figure, QObject* parent);
    void watch();
    void copyMayHaveChanged();
    void readBackIfChanged();
    void readingFinished();

    struct Signature {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Signature&) const = default;
    };
    static Signature signatureOf(const QString& path);

    QString m_copy;
    std::weak_ptr<tavlocore::TXAssetFigure> m_figure;
    ResultFolderMaker m_resultFolder;
    Handler m_handler;
    Signature m_seen;
    QFileSystemWatcher m_watcher;
    QFutureWatcher<MarkedUpPicture> m_reading;
    bool m_changedWhileReading = false;
};

} // namespace canvas
