/*
 * Turns the words Poppler finds on a page into one string with a box for each character, and
 * answers from them where a click lands and which boxes a range covers. fromPage feeds each word
 * to appendWord, which grows the text, the box list and the line table together. Text and boxes
 * keep equal lengths, so one index serves both; joining characters hold a null box, which the
 * queries skip.
 */
#include "viewers/PDFPageText.h"

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace viewers {

PDFPageText PDFPageText::fromPage(const Poppler::Page& page)
{
    PDFPageText result;
    const std::vector<std::unique_ptr<Poppler::TextBox>> words = page.textList();
    for (size_t i = 0; i < words.size(); ++i) {
        const Poppler::TextBox& word = *words[i];
        const QString text = word.text();
        QList<QRectF> boxes;
        boxes.reserve(text.size());
        for (int c = 0; c < text.size(); ++c) {
            const QRectF box = word.charBoundingBox(c);
            // A character whose own box has no area borrows the word's box, so that it can still
            // be hit and tinted.
            boxes.append(box.isValid() ? box : word.boundingBox());
        }
        const bool last = i + 1 == words.size();
        // A word with no next word closes its line, except the last of the page, so the text does
        // not end in a newline.
        result.appendWord(text, boxes, word.hasSpaceAfter(), !last && word.nextWord() == nullptr);
    }
    return result;
}

// A space after the word that closes a line is dropped. "ab" with a space, then "c" closing the
// line, gives "ab c" and a newline: the line is [0, 4) and the next one starts at 5.
void PDFPageText::appendWord(const QString& word, const QList<QRectF>& characterBoxes, bool spaceAfter, bool lineEnds)
{
    if (!m_lineOpen) {
        m_lines.append(Line{int(m_text.size()), int(m_text.size()), QRectF()});
        m_lineOpen = true;
    }
    Line& line = m_lines.last();
    for (int c = 0; c < word.size(); ++c) {
        // A list shorter than the word yields null boxes for the rest, which keeps both lists in
        // step.
        const QRectF box = characterBoxes.value(c);
        m_text.append(word.at(c));
        m_boxes.append(box);
        if (!box.isEmpty())
            line.bounds = line.bounds.isNull() ? box : line.bounds.united(box);
    }
    if (spaceAfter && !lineEnds) {
        m_text.append(QLatin1Char(' '));
        m_boxes.append(QRectF());
    }
    line.end = int(m_text.size());
    if (lineEnds) {
        m_text.append(QLatin1Char('\n'));
        m_boxes.append(QRectF());
        m_lineOpen = false;
    }
}

QRectF PDFPageText::boxOfCharacter(int index) const
{
    return index >= 0 && index < m_boxes.size() ? m_boxes.at(index) : QRectF();
}

int PDFPageText::caretAtPoint(const QPointF& point) const
{
    const Line* nearest = nullptr;
    double nearestVertical = std::numeric_limits<double>::max();
    double nearestHorizontal = std::numeric_limits<double>::max();
    for (const Line& line : m_lines) {
        if (line.bounds.isNull())
            continue;
        const double vertical = point.y() < line.bounds.top()      ? line.bounds.top() - point.y()
                                : point.y() > line.bounds.bottom() ? point.y() - line.bounds.bottom()
                                                                   : 0.0;
        const double horizontal = point.x() < line.bounds.left()      ? line.bounds.left() - point.x()
                                  : point.x() > line.bounds.right() ? point.x() - line.bounds.right()
                                                                    : 0.0;
        // Height decides first and sideways distance only breaks ties, as between two columns at
        // the same level.
        if (vertical < nearestVertical || (vertical == nearestVertical && horizontal < nearestHorizontal)) {
            nearest = &line;
            nearestVertical = vertical;
            nearestHorizontal = horizontal;
        }
    }
    if (!nearest)
        return 0;
    // For a box from x 10 to 20, a point at 14 gives the caret before the character and one at 15
    // moves on.
    for (int i = nearest->start; i < nearest->end; ++i) {
        const QRectF box = m_boxes.at(i);
        if (!box.isEmpty() && point.x() < box.center().x())
            return i;
    }
    return nearest->end;
}

QList<QRectF> PDFPageText::lineBoxesOfRange(int start, int end) const
{
    QList<QRectF> result;
    start = std::max(0, start);
    end = std::min(int(m_text.size()), end);
    for (const Line& line : m_lines) {
        // A line outside the range gets from >= to, so its loop does not run and it adds no box.
        const int from = std::max(start, line.start);
        const int to = std::min(end, line.end);
        QRectF bounds;
        bool shows = false;
        for (int i = from; i < to; ++i) {
            const QRectF box = m_boxes.at(i);
            if (box.isEmpty())
                continue;
            bounds = bounds.isNull() ? box : bounds.united(box);
            if (!m_text.at(i).isSpace())
                shows = true;
        }
        if (shows)
            result.append(bounds);
    }
    return result;
}

} // namespace viewers
