#pragma once

#include <QImage>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

namespace platform {
class SerialQueue;
} // namespace platform

namespace controls {

// The preview window of a list of files: a picture shows as a picture, a
// PDF as its first page, a text file as its text (the first 256 KiB, never
// interpreted), anything else as its icon and name. The window is titled
// with the shown file's whole URL. One file shows at a time; the arrow keys and
// the two buttons step through the list, Escape and the space bar close
// the window. Files are read on a worker, so a large file never holds up
// the interface; the icon and name show until the content arrives.
class QuickLookPreviewPanel : public QWidget {
    Q_OBJECT
public:
    enum class Content { Nothing, Icon, Image, Text };

    explicit QuickLookPreviewPanel(QWidget* parent = nullptr);
    ~QuickLookPreviewPanel() override;

    QList<QUrl> urls() const { return m_urls; }
    // Shows the first of the files; an empty list shows nothing.
    void setURLs(const QList<QUrl>& urls);
    int currentIndex() const { return m_currentIndex; }
    // Out of range indices do nothing.
    void setCurrentIndex(int index);
    void showNext();
    void showPrevious();

    // What the window shows of the current file.
    Content content() const { return m_content; }
    // True until the current file's content arrived (or turned out to be
    // neither picture nor text).
    bool isLoading() const { return m_loading; }
    // Waits for the worker and shows what it read: for a caller that must
    // have the content now (a screenshot, a test).
    void finishLoading();
    QString shownName() const;
    // A file's title as the window shows it: its URL in full, scheme included.
    static QString previewTitleForURL(const QUrl& url);
    QImage shownImage() const { return m_image; }
    QString shownText() const;

signals:
    void contentDidChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Loaded;
    static Loaded load(const QString& path, const QSize& largestImage);
    void showCurrent();
    void takeLoaded(quint64 generation, const Loaded& loaded);
    void showIcon(const QString& path);

    QList<QUrl> m_urls;
    int m_currentIndex = -1;
    Content m_content = Content::Nothing;
    bool m_loading = false;
    // Results of an earlier file arrive late; only the current one counts.
    quint64 m_generation = 0;
    QImage m_image;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_counterLabel = nullptr;
    QToolButton* m_previousButton = nullptr;
    QToolButton* m_nextButton = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_imageLabel = nullptr;
    QPlainTextEdit* m_textView = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_iconNameLabel = nullptr;
    std::unique_ptr<platform::SerialQueue> m_queue;
};

} // namespace controls
