#pragma once

#include "viewers/PDFPageText.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QWidget>

#include <memory>
#include <compare>

namespace Poppler {
class Document;
}

namespace viewers {

// The pages of a PDF laid out at one scale, drawn as they come into view, and
// the text the user selects on them with the mouse.
class PDFPagesWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 10;
    static constexpr int kSpacing = 10;

    struct Caret {
        int page = 0;
        int index = 0;
        friend bool operator==(const Caret&, const Caret&) = default;
        friend auto operator<=>(const Caret&, const Caret&) = default;
    };

    explicit PDFPagesWidget(QWidget* parent = nullptr);
    ~PDFPagesWidget() override;

    void setDocument(std::unique_ptr<Poppler::Document> document);
    Poppler::Document* document() const { return m_document.get(); }
    int pageCount() const { return int(m_pageSizes.size()); }
    // In points.
    QSizeF pageSize(int index) const;

    // Lays the pages out: all of them when continuous, else only the spread
    // holding `shownPage`; two pages side by side when `twoUp`. The widget
    // is at least `minimumArea` large, the pages centred in it.
    void layOut(double scale, bool continuous, bool twoUp, int shownPage, const QSize& minimumArea);
    double scale() const { return m_scale; }
    // In widget coordinates; empty for a page that is not laid out.
    QRect rectOfPage(int index) const;
    // The widest and the tallest spread of pages, in points, for fitting.
    QSizeF largestSpread(bool twoUp) const;

    const PDFPageText& textOfPage(int index);
    bool hasSelection() const { return m_selectionStart != m_selectionEnd; }
    Caret selectionStart() const { return m_selectionStart; }
    Caret selectionEnd() const { return m_selectionEnd; }
    void setSelection(Caret start, Caret end);
    void clearSelection();
    // The selected characters of a page as [start, end); empty off it.
    std::pair<int, int> selectionOnPage(int index);
    QString selectedText();

    // The page's picture is out of date (its markup changed).
    void pageChanged(int index);
    // The pages whose pictures are kept, the one drawn last at the end.
    const QList<int>& drawnPages() const { return m_imageOrder; }

signals:
    void selectionChanged();
    // The mouse drags the selection here; the scroll view follows.
    void draggedTo(const QPoint& point);
    void copyRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    Caret caretAt(const QPoint& point);
    const QImage& imageOfPage(int index, const QSize& pixelSize);

    std::unique_ptr<Poppler::Document> m_document;
    QList<QSizeF> m_pageSizes;
    QList<QRect> m_pageRects;
    double m_scale = 1.0;
    QHash<int, PDFPageText> m_texts;
    // Pictures of the pages drawn lately, the newest at the end.
    QHash<int, QImage> m_images;
    QList<int> m_imageOrder;
    Caret m_selectionStart;
    Caret m_selectionEnd;
    // Where the drag began, whichever way it goes.
    Caret m_anchor;
    bool m_dragging = false;
};

} // namespace viewers
