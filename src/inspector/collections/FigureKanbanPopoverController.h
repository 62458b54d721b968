#pragma once

#include "controls/colour/HVColorWell.h"
#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/CollectionQueryBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

#include <memory>

namespace canvas {
class IdeaSpaceView;
}

namespace tavlocore {
class TXCollectionFigure;
class TXKanbanLayout;
class TXProject;
}

namespace inspector {

class FigureCollectionInspectorController;

// Edits the kanban boards of the Kanban module's share of the selection:
// what forms the columns and how cards are ordered, the title and counts,
// the palette colour and the column and card styles.
class FigureKanbanPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    // The grouping pop-up's entry for a tag set.
    static constexpr int kTagSetGroupingTag = 10;
    // The colour spreading gives a board without one.
    static constexpr const char* kSpreadPaletteColorString = "#d9eae7";
    // Pop-up entries keep their tag as the item's data and the represented
    // object under this role.
    static constexpr int kRepresentedObjectRole = Qt::UserRole + 1;

    FigureKanbanPopoverController();
    ~FigureKanbanPopoverController() override;

    void refresh() override;

    CollectionQueryBlock* queryBlock() const { return m_queryBlock; }
    QCheckBox* titleVisibilityCheckbox() const { return m_titleVisibilityCheckbox; }
    QCheckBox* countsVisibilityCheckbox() const { return m_countsVisibilityCheckbox; }
    QComboBox* groupingPopUp() const { return m_groupingPopUp; }
    QComboBox* sortingPopUp() const { return m_sortingPopUp; }
    controls::HVColorWell* paletteColorWell() const { return m_paletteColorWell; }
    QCheckBox* spreadColorsCheckbox() const { return m_spreadColorsCheckbox; }
    QPushButton* applyItemStyleToSiblingsButton() const { return m_applyItemStyleToSiblingsButton; }
    QPushButton* setAsDefaultStackStyleButton() const { return m_setAsDefaultStackStyleButton; }
    QPushButton* setAsCustomStackStyleButton() const { return m_setAsCustomStackStyleButton; }
    QPushButton* resetCustomStackStylesButton() const { return m_resetCustomStackStylesButton; }
    QPushButton* resetAllCustomStackStylesButton() const { return m_resetAllCustomStackStylesButton; }

    // Only exclusive tag sets are offered, under a header per kind; with no
    // project only the fixed entries.
    void fillGroupingPopUpForProject(const std::shared_ptr<tavlocore::TXProject>& project);
    void fillSortingPopUp();
    // The index of the first entry with the tag whose represented object
    // equals the object (an invalid object matches entries without one);
    // -1 when none does.
    static int popUpButtonItemWithTagRepresentedObject(const QComboBox* popUp, int tag, const QVariant& object);
    // Appends a bold row that cannot be chosen, heading the entries after it.
    static void addSectionHeader(QComboBox* popUp, const QString& title);
    canvas::IdeaSpaceView* activeIdeaSpaceView() const;
    bool isKanbanCollectionQueryEligible(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection) const;

    Q_INVOKABLE void takeTitleVisibilityFrom(QObject* sender);
    Q_INVOKABLE void takeCountsVisibilityFrom(QObject* sender);
    Q_INVOKABLE void takeGroupingFrom(QObject* sender);
    Q_INVOKABLE void takeSortingFrom(QObject* sender);
    Q_INVOKABLE void takePaletteColorFrom(QObject* sender);
    Q_INVOKABLE void takeSpreadColorsFrom(QObject* sender);
    Q_INVOKABLE void applyItemStyleToSiblings(QObject* sender);
    Q_INVOKABLE void setAsDefaultStackStyle(QObject* sender);
    Q_INVOKABLE void setAsCustomStackStyle(QObject* sender);
    Q_INVOKABLE void resetCustomStackStyles(QObject* sender);
    Q_INVOKABLE void resetAllCustomStackStyles(QObject* sender);

protected:
    QWidget* loadView() override;

private:
    void awakeFromNib();
    SharedCollectionFigureList boards() const;
    SharedFigureList items() const;
    // The first board's layout, when it is a kanban one.
    tavlocore::TXKanbanLayout* firstLayout() const;
    // The selected columns of the first board, in the items' order.
    std::vector<std::shared_ptr<tavlocore::TXCollectionFigure>> selectedColumns() const;

    CollectionQueryBlock* m_queryBlock = nullptr;
    QPointer<QCheckBox> m_titleVisibilityCheckbox;
    QPointer<QCheckBox> m_countsVisibilityCheckbox;
    QPointer<QComboBox> m_groupingPopUp;
    QPointer<QComboBox> m_sortingPopUp;
    QPointer<controls::HVColorWell> m_paletteColorWell;
    QPointer<QCheckBox> m_spreadColorsCheckbox;
    QPointer<QPushButton> m_applyItemStyleToSiblingsButton;
    QPointer<QPushButton> m_setAsDefaultStackStyleButton;
    QPointer<QPushButton> m_setAsCustomStackStyleButton;
    QPointer<QPushButton> m_resetCustomStackStylesButton;
    QPointer<QPushButton> m_resetAllCustomStackStylesButton;
};

} // namespace inspector
