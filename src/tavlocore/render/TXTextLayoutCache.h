#pragma once

#include "tavlocore/render/TXTextPictures.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QFont;
class QPaintDevice;
class QPainter;

namespace tavlocore {

// The font a run with these attributes is drawn in: the default family and
// size where the attributes name none.
QFont fontForTextAttributes(const TXTextAttributes& attributes);
// What texts are laid out for: a point of a font is one drawing unit.
QPaintDevice* textLayoutDevice();

// An attributed text laid out in a given width, ready to draw. The
// pictures its attachments name through `files` take their room in the
// lines and are drawn there; an attachment without one takes none.
class TXLaidOutText {
public:
    TXLaidOutText(const TXAttributedString& text, const TXTextAttributes& defaults, qreal width,
                  const TXAttachmentFiles& files = {});
    ~TXLaidOutText();
    TXLaidOutText(const TXLaidOutText&) = delete;
    TXLaidOutText& operator=(const TXLaidOutText&) = delete;

    // Whether it was laid out from these inputs.
    bool matches(const TXAttributedString& text, const TXTextAttributes& defaults, qreal width,
                 const TXAttachmentFiles& files = {}) const;
    QSizeF size() const;
    // Draws with the top left of the text at `origin`; `picturesInBackground`
    // as TXTextPictures::drawPictureAtPath takes it.
    void draw(QPainter& painter, const QPointF& origin, bool picturesInBackground = false) const;
    // A rough size in bytes, for the cache's bound.
    qsizetype cost() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Laid-out texts of figures by figure UUID, bounded in total cost; shared
// by all threads. Entries are checked against the figure's current text and
// width, so a stale one is never drawn; figures that change are dropped
// early so their memory goes back.
class TXTextLayoutCache {
public:
    static TXTextLayoutCache& shared();

    std::shared_ptr<const TXLaidOutText> layoutForFigure(const QString& figureUUID, const TXAttributedString& text,
                                                         const TXTextAttributes& defaults, qreal width,
                                                         const TXAttachmentFiles& files = {});
    void invalidateFigure(const QString& figureUUID);
    void clear();
    void setMaximumCost(qsizetype cost);
    qsizetype totalCost() const;
    int count() const;

    TXTextLayoutCache();
    ~TXTextLayoutCache();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tavlocore
