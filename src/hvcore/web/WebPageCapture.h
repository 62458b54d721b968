#pragma once

#include "hvcore/WebParts.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace hvcore {

// A web page loaded out of sight, to be written to a file: as pages of
// paper, as one page holding the whole page, or as an MHTML archive. The
// page runs in the captures' own profile, which keeps nothing on disk (no
// cookies, cache or history); it may open no windows and start no
// downloads. The view is 1000 by 1000 points, so pages lay out as in a
// window of that size, and is never shown on screen. Main thread only;
// completions come on the main thread, and none comes after stop() or the
// capture's end.
class WebPageCapture : public PageCapture {
    Q_OBJECT
public:
    explicit WebPageCapture(QObject* parent = nullptr);
    ~WebPageCapture() override;

    void setUserAgent(const QString& agent) override;
    void load(const QUrl& url) override;
    double estimatedProgress() const override { return m_progress; }
    bool didLoad() const override { return m_finished && m_loaded; }
    QString title() const override;
    void stop() override;

    void writePaginatedPDF(const QString& path, const QPageLayout& layout, Completion completion) override;
    void createPDF(DataCompletion completion) override;
    void writeWebArchive(const QString& path, Completion completion) override;
    void takeSnapshot(ImageCompletion completion) override;

    // One page of the page's size in CSS pixels (96 to the inch).
    static QPageLayout singlePageLayout(const QSizeF& cssSize);

private:
    void setProgress(double progress);
    void downloadRequested(QWebEngineDownloadRequest* request);
    void printToPDF(const QPageLayout& layout, DataCompletion completion);
    void snapshotAttempt(int attemptsLeft, quint64 generation, ImageCompletion completion);
    // Every call the engine answers later is counted on the page, so that
    // a page outliving its capture goes once all are answered. The end
    // answers whether the capture is there to take the answer, and has not
    // been stopped since the call.
    void engineCallStarted();
    static bool engineCallEnded(const QPointer<WebPageCapture>& capture, const QPointer<QWebEnginePage>& page,
                                quint64 generation);

    QWebEngineProfile* m_profile = nullptr;
    QWebEnginePage* m_page = nullptr;
    QWebEngineView* m_view = nullptr;
    double m_progress = 0;
    bool m_finished = false;
    bool m_loaded = false;
    // Grows with every stop, so late answers of the engine are dropped.
    quint64 m_generation = 0;
    QString m_expectedArchivePath;
    Completion m_archiveCompletion;
    QPointer<QWebEngineDownloadRequest> m_archiveRequest;
};

} // namespace hvcore
