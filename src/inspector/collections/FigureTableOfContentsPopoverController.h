/*
 * Declares the controller for three level settings and a button that regenerates the entries. Each
 * setting is a checkbox paired with a pop-up, and the three pairs sit in one array that the Level
 * enum indexes. The public accessors hand out widgets from that array. The invokable actions take
 * the sending control, while the private helpers also take the Level that picks the pair.
 */
#pragma once

#include "inspector/InspectorPopoverController.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <memory>
#include <vector>

namespace tavlocore {
// Declared only, since a shared_ptr to an incomplete type may be named in a signature.
class TXCollectionFigure;
}

namespace inspector {

// Edits the three levels of the selected tables of contents and generates
// their entries again. In each pop-up the item at index i is level i + 1.
class FigureTableOfContentsPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    // How many levels the pop-ups offer.
    static constexpr int kOfferedLevels = 10;

    FigureTableOfContentsPopoverController();
    ~FigureTableOfContentsPopoverController() override;

    void refresh() override;

    // The literal indexes 0, 1 and 2 in these accessors must agree with the values of Level. They
    // return null until the widget is assigned.
    QCheckBox* textOnlyAtLevelCheckbox() const { return m_levels[0].checkbox; }
    QComboBox* textOnlyAtLevelValuePopUp() const { return m_levels[0].popUp; }
    QCheckBox* collapseAtLevelCheckbox() const { return m_levels[1].checkbox; }
    QComboBox* collapseAtLevelValuePopUp() const { return m_levels[1].popUp; }
    QCheckBox* stopAtLevelCheckbox() const { return m_levels[2].checkbox; }
    QComboBox* stopAtLevelValuePopUp() const { return m_levels[2].popUp; }
    QPushButton* regenerateButton() const { return m_regenerateButton; }

    Q_INVOKABLE void takeTextOnlyAtLevelFrom(QObject* sender);
    Q_INVOKABLE void takeCollapseAtLevelFrom(QObject* sender);
    Q_INVOKABLE void takeStopAtLevelFrom(QObject* sender);
    Q_INVOKABLE void takeTextOnlyAtLevelValueFrom(QObject* sender);
    Q_INVOKABLE void takeCollapseAtLevelValueFrom(QObject* sender);
    Q_INVOKABLE void takeStopAtLevelValueFrom(QObject* sender);
    Q_INVOKABLE void regenerate(QObject* sender);

protected:
    QWidget* loadView() override;

private:
    // The values double as indexes into m_levels, so reordering them changes which controls an
    // accessor returns.
    enum class Level { TextOnly = 0, Collapse = 1, Stop = 2 };
    struct LevelControls {
        // A QPointer turns null by itself when Qt deletes the widget.
        QPointer<QCheckBox> checkbox;
        QPointer<QComboBox> popUp;
    };

    std::vector<std::shared_ptr<tavlocore::TXCollectionFigure>> tablesOfContents() const;
    void takeLevelFrom(Level level, QObject* sender);
    void takeLevelValueFrom(Level level, QObject* sender);

    // Text only, collapse, include to level.
    LevelControls m_levels[3];
    QPointer<QPushButton> m_regenerateButton;
};

} // namespace inspector
