#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QScrollArea;

namespace viewers {

// Shows a PDF file's pages in a scroll view; the user selects text, jumps to
// pages and marks the pages up. Saving writes the marked-up PDF.
class PDFDocumentView : public QWidget {
    Q_OBJECT
public:
    explicit PDFDocumentView(QWidget* parent = nullptr);
    ~PDFDocumentView() override;

    // False, with the reason, when the file is no readable PDF.
    bool openFile(const QString& path, QString* error = nullptr);
    QString filePath() const;
    int pageCount() const;

    // Zero-based.
    int currentPageIndex() const;
    void goToPage(int pageIndex);

    // 0 single page, 1 single page continuous, 2 two pages, 3 two pages
    // continuous.
    void setDisplayMode(int mode);
    int displayMode() const;

    QString selectedText() const;

    // Unsaved markup.
    bool isDirty() const;
    // Writes the PDF with its markup beside the file and renames it over the
    // file, so a failed write leaves the file as it was.
    bool save(QString* error = nullptr);

    QScrollArea* scrollArea() const;

signals:
    // The markup changed.
    void documentModified();
    void currentPageChanged(int pageIndex);
    void selectionChanged();

private:
    struct State;
    State* m_state = nullptr;
};

} // namespace viewers
