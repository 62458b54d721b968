#pragma once

#include "project/ShelfController.h"

#include <QPointer>
#include <QStringList>

class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QWidget;

namespace inspector {

// The shelf's "Inspector" module: the popovers of the current modules as
// permanent panes, one tab each, chosen by a row of segments.
class InspectorShelfController : public project::InspectorShelfController {
    Q_OBJECT
public:
    explicit InspectorShelfController(project::ShelfController* shelfController = nullptr);

    QString title() const override;
    // Shows the entry's tabs for the modules that apply now.
    void setTabViewVisibleModules(QTabWidget* tabView, const QStringList& visibleModules);
    void takeInspectorTabSelectionFrom(int segment);
    void selectTabWithLabel(const QString& label) override;
    QString selectedTabLabel() const override;
    QTabWidget* tabView() const { return m_tabView; }
    static QString nothingToDisplayMessage();

    QWidget* nothingToDisplayView() const { return m_nothingToDisplayView; }
    QWidget* inspectorTabContainer() const { return m_inspectorTabContainer; }
    QWidget* inspectorTabSegments() const { return m_segments; }
    QStringList currentlyVisibleModules() const { return m_currentlyVisibleModules; }
    QStringList segmentLabels() const;
    int selectedSegment() const;
    int segmentFontPointSize() const { return m_segmentFontSize; }

protected:
    QWidget* makeView() override;

private:
    // Wanted before the view has its tabs.
    QString m_tabLabel;
    void showOnly(QWidget* view);

    QPointer<QWidget> m_nothingToDisplayView;
    QPointer<QLabel> m_nothingToDisplayLabel;
    QPointer<QWidget> m_inspectorTabContainer;
    QPointer<QWidget> m_inspectorTabBody;
    QPointer<QWidget> m_segments;
    QPointer<QHBoxLayout> m_segmentsLayout;
    QPointer<QButtonGroup> m_segmentGroup;
    QPointer<QFrame> m_inspectorSegmentsLine;
    QPointer<QTabWidget> m_tabView;
    QStringList m_currentlyVisibleModules;
    int m_segmentFontSize = 12;
};

// Makes the module the shelf asks for as "InspectorShelfController".
void registerInspectorShelfControllerClass();

} // namespace inspector
