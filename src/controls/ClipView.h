#pragma once

#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace controls {

// The visible part of a scroll view's document. Its bounds are in document
// coordinates: the origin is the document point shown at the top left and
// the size is the viewport's divided by the magnification. The document
// view is a child widget laid out at the magnified size; it draws itself
// scaled by magnification() (a document point p is at widget point
// (p - documentFrame().topLeft()) * magnification()).
class ClipView : public QWidget {
    Q_OBJECT
public:
    explicit ClipView(QWidget* parent = nullptr);

    QWidget* documentView() const { return m_documentView; }
    // Takes the view as a child; its frame starts at the origin with that size.
    void setDocumentView(QWidget* view, const QSizeF& frameSize = QSizeF(0, 0));

    // The document view's frame in document coordinates.
    QRectF documentFrame() const { return m_documentFrame; }
    void setDocumentFrameSize(const QSizeF& frameSize);

    double magnification() const { return m_magnification; }
    // Sets the scale and the bounds origin together; the origin is constrained.
    void setMagnificationAndBoundsOrigin(double magnification, const QPointF& origin);

    QRectF bounds() const;
    // Scrolls; the origin goes through constrainBoundsRect.
    void setBoundsOrigin(const QPointF& origin);
    // The visible part of the document, in the document view's coordinates.
    QRectF documentVisibleRect() const;

    // The standard rule: the bounds stay inside the document where the
    // document is larger, and start at its edge where it is smaller.
    virtual QRectF constrainBoundsRect(const QRectF& proposedBounds) const;
    // Re-applies the constraint to the current bounds.
    virtual void viewBoundsChanged(const platform::Notification& notification);

    // From the clip view's (viewport) pixels into document coordinates, and back.
    QPointF convertPointToDocument(const QPointF& viewPoint) const;
    QPointF convertPointFromDocument(const QPointF& documentPoint) const;

signals:
    void boundsDidChange();
    void documentFrameDidChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutDocumentView();

    QPointer<QWidget> m_documentView;
    QRectF m_documentFrame;
    QPointF m_boundsOrigin;
    double m_magnification = 1.0;
};

} // namespace controls
