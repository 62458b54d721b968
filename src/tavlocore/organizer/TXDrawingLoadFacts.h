#pragma once

// What the save's passes over a whole drawing would learn of it, learnt in
// the one walk of its load, while the drawing is still the decoding thread's
// alone: the first save after an open then reads only the figures that
// changed, as every later save does.
#include "tavlocore/figures/TXAssetFigure.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

namespace tavlocore {

class TXBaseDrawing;

// The asset UUIDs one figure shows itself: its asset, attachments in its text.
template <typename Use>
void forEachAssetUseOfFigure(const TXBaseFigure& figure, Use&& use)
{
    // The kinds of the asset figure's classes: a walk of every figure asks.
    const TXFigureKind kind = figure.kind();
    if (kind == TXFigureKind::Asset || kind == TXFigureKind::Text || kind == TXFigureKind::Image) {
        if (const QString& uuid = static_cast<const TXAssetFigure&>(figure).assetUUID(); !uuid.isEmpty())
            use(uuid);
    }
    if (figure.canBearText()) {
        for (const TXAttributedString::Run& run : figure.activeText().runs()) {
            if (const QString attachment = run.attributes.attachment(); !attachment.isEmpty())
                use(attachment);
        }
    }
}

struct TXDrawingLoadFacts {
    // The assets the figures show, each once, in the order they come, and
    // the figures that show any (addresses only).
    QStringList assetUses;
    QSet<const void*> assetShowers;
    // The figures of the project summary, in the order the walk meets them.
    std::vector<std::weak_ptr<TXBaseFigure>> interesting;
    // The figures with tags, and their tags as loaded.
    QHash<const TXBaseFigure*, QSet<QString>> tagsOfFigures;

    static TXDrawingLoadFacts ofDrawing(const TXBaseDrawing& drawing);
};

} // namespace tavlocore
