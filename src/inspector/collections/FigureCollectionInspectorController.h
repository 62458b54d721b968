#pragma once

#include "inspector/InspectorModuleController.h"

#include "tavlocore/figures/TXBaseFigure.h"

#include <QPointer>
#include <QPushButton>

#include <memory>
#include <vector>

namespace tavlocore {
class TXCollectionFigure;
}

namespace inspector {

class InspectorPopoverController;

using CollectionFigureList = std::vector<std::shared_ptr<tavlocore::TXCollectionFigure>>;
// Made anew on every refresh, also for an unchanged selection: a popover
// tells a refresh by the list's identity.
using SharedCollectionFigureList = std::shared_ptr<const CollectionFigureList>;
using SharedFigureList = std::shared_ptr<const tavlocore::TXFigureList>;

// The family of bar modules for the collection kinds: from the selection
// they gather the collections their popover edits and the selected items of
// such collections.
class FigureCollectionInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    enum class Kind { Stack, Kanban, Matrix, Mindmap, List, Table, IndexCard, Album, Pinboard, Composition };

    // The module's share of a selection, as its refresh builds it.
    struct Selection {
        CollectionFigureList collections;
        tavlocore::TXFigureList items;
        // The number of selected objects before flattening.
        int selectedCount = 0;
        bool isDisplayable() const;
    };
    static Selection selectionOfKind(Kind kind, const QVariantList& selectedObjects);

    FigureCollectionInspectorController(Kind kind, const QString& className);

    Kind kind() const { return m_kind; }
    QString title() const override;
    QWidget* shelfView() override;
    bool shouldDisplayInShelfForCurrentSelection() const override;
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    // Never null; empty until the first refresh.
    const SharedCollectionFigureList& filteredCollections() const { return m_filteredCollections; }
    const SharedFigureList& filteredCollectionItems() const { return m_filteredCollectionItems; }

    // "FigureStackPopoverController" and the like.
    QString popoverControllerName() const;
    QPushButton* button() const { return m_button; }
    InspectorPopoverController* popoverController() const;
    InspectorPopoverController* shelfPopoverController() const;
    InspectorPopoverController* detachedPopoverController();

    // The bar button's action (showStackPopover: and its kin).
    void showPopover(QObject* sender);

protected:
    QWidget* loadView() override;
    // After the view's visibility, before the popovers refresh.
    virtual void refreshOwnControls() {}
    // Builds the bar entry's own buttons after the module's button.
    virtual void addOwnControls(QWidget* /*view*/, int /*x*/) {}
    // "stack", "kanban", "indexCard" and the like: the stem of the
    // button's and the popover variables' names.
    QString kindName() const;

private:
    QList<InspectorPopoverController*> forwardedPopoverControllers();

    Kind m_kind;
    QPointer<QPushButton> m_button;
    SharedCollectionFigureList m_filteredCollections;
    SharedFigureList m_filteredCollectionItems;
};

// The module of the popover's own controller, when it is one of the family.
FigureCollectionInspectorController* collectionInspectorModuleOf(const InspectorPopoverController* popover);
// That module's lists as its last refresh left them; empty without one.
CollectionFigureList collectionsOfPopover(const InspectorPopoverController* popover);
tavlocore::TXFigureList collectionItemsOfPopover(const InspectorPopoverController* popover);

class FigureStackInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigureStackInspectorController();
    Q_INVOKABLE void showStackPopover(QObject* sender) { showPopover(sender); }
};

class FigureKanbanInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigureKanbanInspectorController();
    Q_INVOKABLE void showKanbanPopover(QObject* sender) { showPopover(sender); }
};

class FigureMatrixInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigureMatrixInspectorController();
    Q_INVOKABLE void showMatrixPopover(QObject* sender) { showPopover(sender); }
};

class FigureIndexCardInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigureIndexCardInspectorController();
    Q_INVOKABLE void showIndexCardPopover(QObject* sender) { showPopover(sender); }
};

class FigureAlbumInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigureAlbumInspectorController();
    Q_INVOKABLE void showAlbumPopover(QObject* sender) { showPopover(sender); }
};

class FigurePinboardInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigurePinboardInspectorController();
    Q_INVOKABLE void showPinboardPopover(QObject* sender) { showPopover(sender); }
};

// Tabloids are composition layouts.
class FigureCompositionInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigureCompositionInspectorController();
    Q_INVOKABLE void showCompositionPopover(QObject* sender) { showPopover(sender); }
};

} // namespace inspector
