#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QScrollArea;

namespace platform {
class MenuItem;
}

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

    // Markup of the selected text, as the PDF inspector offers it.
    enum class Markup { Highlight, StrikeOut, Underline };
    bool hasSelection() const;
    // Marks the selection up, one markup on each page it spans. The same
    // markup over the same text again takes it off; a highlight in another
    // colour is recoloured. False when nothing changed.
    bool markUpSelection(Markup markup, const QColor& color = QColor());
    // Takes off the highlights, of any colour, inside the selection.
    bool clearHighlightsInSelection();
    // Puts the selection on the clipboard; Edit › Copy reaches it along the
    // responder chain.
    Q_INVOKABLE void copy(QObject* sender = nullptr);
    // Copy is enabled while text is selected.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    // Jump targets: characters of a page's text, the page zero-based.
    // Selects them and scrolls them into view.
    void selectRange(int pageIndex, int location, int length);
    // The selected characters of the page; false when none are selected.
    bool selectionRangeOnPage(int pageIndex, int* location, int* length) const;

    // Zoom. A scale of 1 shows a point as a pixel; automatic scaling fits
    // the page to the view's width (the whole page when not continuous).
    void setScaleFactor(double scale);
    double scaleFactor() const;
    void setAutoScales(bool on);
    bool autoScales() const;

signals:
    // The markup changed.
    void documentModified();
    void currentPageChanged(int pageIndex);
    void selectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutPages(int keepPage);
    void updateCurrentPage();
    bool applyMarkup(int kind, const QColor& color);

    struct State;
    State* m_state = nullptr;
};

} // namespace viewers
