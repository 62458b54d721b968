#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QPointF>
#include <QRectF>

#include <memory>

class QFont;
class QMenu;
class QMimeData;

namespace tavlocore {
class TXAssetFigure;
class TXCollectionFigure;
class TXStyleable;
struct TXEvent;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// What the context menu is built from, read once at the right click.
struct ContextMenuSnapshot {
    tavlocore::TXFigureList selection;
    tavlocore::TXFigureList unlockedSelection;
    // Set only when exactly one figure is selected.
    std::shared_ptr<tavlocore::TXBaseFigure> singleFigure;
    std::shared_ptr<tavlocore::TXCollectionFigure> collectionContext;
    bool pinboardContext = false;
    QRectF scribbleSelection;
    QPointF clickPoint;
    bool optionHeld = false;
    bool readOnly = false;

    static ContextMenuSnapshot take(const IdeaSpaceView& view, const tavlocore::TXEvent& event);
};

// Whether the pasteboard holds figures, a jump target or anything that
// can become an asset.
bool isPasteboardPasteable(const QMimeData* pasteboard);

// "Paste As": the text forms, the synced-paste items, then the link forms;
// the figure form adds the actions for the selected figure, and the
// attachment item when asked.
void fillPasteAsMenu(QMenu* menu, IdeaSpaceView& view, bool figureForm, bool attachmentItem);
void fillPasteMarkdownAsMenu(QMenu* menu);
// "Paste", "Paste As" and "Paste Markdown As" at `index`.
int insertPasteItems(QMenu* menu, int index, IdeaSpaceView& view, bool figureForm, bool attachmentItem);

// "Reapply …" and, for a master or personal style, "Update …" for the style
// `styleable` came from, aimed at `target`; nothing when that style or its
// name is unknown.
int insertPriorStyleItems(QMenu* menu, int index, IdeaSpaceView& view, const tavlocore::TXStyleable* styleable,
                          const QString& group, const QString& key, QObject* target);

// The menu of a right click on no figure.
int insertEmptySelectionMenu(QMenu* menu, int index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot);

// The menu of a right click with figures selected. False when the menu
// ends early (a read-only project) and must not be finished.
bool insertFigureMenu(QMenu* menu, int& index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot);

void setMenuFontRecursively(QMenu* menu, const QFont& font);

} // namespace canvas
