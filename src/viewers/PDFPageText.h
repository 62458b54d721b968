#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace Poppler {
class Page;
}

namespace viewers {

// The text of one PDF page with a box for each character, in points from the
// page's top left. Words of a line are joined by the spaces the page shows and
// lines by "\n"; those joining characters have no box.
class PDFPageText {
public:
    struct Line {
        int start = 0;
        // Exclusive, before the "\n".
        int end = 0;
        QRectF bounds;
    };

    PDFPageText() = default;
    static PDFPageText fromPage(const Poppler::Page& page);

    // For building one by hand: a word and whether a space follows it on its
    // line; `lineEnds` closes the line after it.
    void appendWord(const QString& word, const QList<QRectF>& characterBoxes, bool spaceAfter, bool lineEnds);

    const QString& text() const { return m_text; }
    const QList<Line>& lines() const { return m_lines; }
    QRectF boxOfCharacter(int index) const;

    // The caret position (0 to the text's length) nearest the point: on the
    // nearest line, before the first character whose middle lies right of it.
    int caretAtPoint(const QPointF& point) const;
    // One box per line of the range, over its characters that have boxes;
    // lines showing only white space give none.
    QList<QRectF> lineBoxesOfRange(int start, int end) const;

private:
    QString m_text;
    QList<QRectF> m_boxes;
    QList<Line> m_lines;
    bool m_lineOpen = false;
};

} // namespace viewers
