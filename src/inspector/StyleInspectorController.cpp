/*
 * Keeps a button, a pop-up and a stepper in line with the styles of the selected objects and
 * applies the style chosen there. refresh() keeps the selected objects that take styles, works out
 * the group and style they share and stores the group, without which takeStyleFrom() applies
 * nothing. The stepper moves the pop-up's index and then calls takeStyleFrom() too, so both
 * controls share one path, which ends in another refresh() once a style was applied. Opening and
 * closing of the project and each refresh are passed on to the style popover.
 */
#include "inspector/StyleInspectorController.h"

#include "inspector/FrameworkModules.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/StylePopoverController.h"
#include "inspector/StyleSupport.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/styles/TXStyleable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>

namespace inspector {

namespace {

const QString kStylePopoverControllerName = QStringLiteral("StylePopoverController");
const QString kStylePopoverControllerVariable = QStringLiteral("stylePopoverController");

// Only the arrows: 1 for up, -1 for down, at rest 0.
class StyleStepper : public QSpinBox {
public:
    explicit StyleStepper(QWidget* parent)
        : QSpinBox(parent)
    {
        // The value rests in the middle of the range, so a press on either arrow changes it and
        // emits valueChanged.
        setRange(-1, 1);
        setValue(0);
        lineEdit()->hide();
        setFixedSize(19, 22);
        setFocusPolicy(Qt::TabFocus);
    }
};

} // namespace

StyleInspectorController::StyleInspectorController()
    : InspectorModuleController(QStringLiteral("StyleInspectorController"))
{
}

QString StyleInspectorController::title() const
{
    return platform::localizedString("Style");
}

QWidget* StyleInspectorController::loadView()
{
    // The three controls become children of this widget and go with it; the members are QPointers,
    // so they turn null then. The stepper ends at 220 + 19 = 239, just inside the width of 240.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("StyleInspector"));
    view->resize(240, 27);

    m_styleButton = new QPushButton(platform::localizedString("Style"), view);
    m_styleButton->setObjectName(QStringLiteral("styleButton"));
    m_styleButton->setGeometry(0, 2, 60, 22);
    // A click leaves the keys where they were (the canvas, for Undo).
    m_styleButton->setFocusPolicy(Qt::TabFocus);
    connect(m_styleButton, &QPushButton::clicked, this, [this] { showStylePopover(m_styleButton); });

    m_stylesPopup = new QComboBox(view);
    m_stylesPopup->setObjectName(QStringLiteral("stylesPopup"));
    m_stylesPopup->setGeometry(70, 2, 140, 22);
    m_stylesPopup->setFocusPolicy(Qt::TabFocus);
    setTitleOfStylesPopUpSelectingStyle(m_stylesPopup, QString(), QString());
    // Qt emits activated for a choice by the user, not for an index set in code, so refresh() can
    // change the selection without applying a style.
    connect(m_stylesPopup, &QComboBox::activated, this, [this] { takeStyleFrom(m_stylesPopup); });

    m_stylesStepper = new StyleStepper(view);
    m_stylesStepper->setObjectName(QStringLiteral("stylesStepper"));
    m_stylesStepper->move(220, 2);
    connect(m_stylesStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != 0)
            takeStyleFromStepper(m_stylesStepper);
    });
    return view;
}

StylePopoverController* StyleInspectorController::stylePopoverController() const
{
    // Null until a popover controller is stored under the variable, so callers check the result.
    return qobject_cast<StylePopoverController*>(popoverControllerForVariable(kStylePopoverControllerVariable));
}

void StyleInspectorController::projectOpening()
{
    if (StylePopoverController* popover = stylePopoverController())
        popover->projectOpening();
    // A detached panel is looked up by its controller's name and told separately from the popover
    // held under the variable.
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kStylePopoverControllerName))
        detached->projectOpening();
}

void StyleInspectorController::projectClosing()
{
    if (StylePopoverController* popover = stylePopoverController())
        popover->projectClosing();
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kStylePopoverControllerName))
        detached->projectClosing();
}

void StyleInspectorController::refresh()
{
    // loadView() creates the controls used below, so the view is asked for first.
    view();
    QVariantList styleable;
    if (InspectorController* bar = inspectorController())
        for (const QVariant& object : bar->selectedObjects())
            if (styleableOfInspectedObject(object))
                styleable.append(object);
    // takeStyleFrom() later applies to this filtered list, not to the whole selection.
    setFilteredObjects(styleable);

    // The first object's group and style hold until a later one differs.
    QString group;
    QString style;
    bool commonGroup = false;
    bool commonStyle = false;
    for (int index = 0; index < styleable.size(); ++index) {
        const tavlocore::TXStyleable* item = styleableOfInspectedObject(styleable.at(index));
        if (index == 0) {
            group = item->keyForStyleGroup();
            style = item->styleUUID();
            commonGroup = commonStyle = true;
            continue;
        }
        if (commonGroup && item->keyForStyleGroup() != group)
            commonGroup = false;
        if (commonStyle && item->styleUUID() != style)
            commonStyle = false;
        // The loop stops early only when both are lost. Two objects of group A with styles x and y
        // keep the common group, so the pop-up still lists A's styles, but no style is shown as
        // current.
        if (!commonGroup && !commonStyle)
            break;
    }
    // Covers an empty selection as well as objects without a group.
    if (group.isEmpty())
        commonGroup = false;

    const bool any = !styleable.isEmpty();
    m_stylesPopup->setEnabled(any);
    const auto project = this->project();
    const tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    if (commonGroup)
        fillPopUpButtonWithStylesInGroupIncludeMastersInProject(m_stylesPopup, group, project.get());
    const bool named = commonGroup && commonStyle && !style.isEmpty();
    const QString name =
        named ? styles.nameOfStyleWithUUIDInGroupIncludeMastersInProject(style, group, project.get()) : QString();
    // The title comes after the fill, since it selects among the entries. A style whose name is
    // not found counts as none: name and UUID are then both empty.
    setTitleOfStylesPopUpSelectingStyle(m_stylesPopup, name, named && !name.isEmpty() ? style : QString());
    m_stylesStepper->setEnabled(any);
    m_styleButton->setEnabled(commonGroup);
    // An empty key makes takeStyleFrom() return at once.
    m_styleGroupKey = commonGroup ? group : QString();

    refreshPopoverWithControllerNamePopoverController(kStylePopoverControllerName, stylePopoverController());
}

void StyleInspectorController::showStylePopover(QObject*)
{
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kStylePopoverControllerName, m_styleButton,
                                                                     kStylePopoverControllerVariable);
}

void StyleInspectorController::takeStyleFrom(QObject* sender)
{
    if (filteredObjects().isEmpty() || m_styleGroupKey.isEmpty())
        return;
    QString uuid;
    if (const auto* popUp = qobject_cast<QComboBox*>(sender))
        uuid = popUp->currentData().toString();
    else if (const auto* item = qobject_cast<platform::MenuItem*>(sender))
        uuid = item->representedObject().toString();
    else
        return;
    const auto project = this->project();
    // When nothing was applied the controls stay as they are.
    if (!applyStyleWithUUIDInGroupToObjects(uuid, m_styleGroupKey, filteredObjects(), undoManager(), project.get()))
        return;
    // The pop-up's title follows the applied style.
    refresh();
}

void StyleInspectorController::takeStyleFromStepper(QObject* sender)
{
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    if (!stepper)
        return;
    const int selected = m_stylesPopup->currentIndex();
    if (selected < 0)
        return;
    const int last = m_stylesPopup->count() - 1;
    const int value = stepper->value();
    {
        const QSignalBlocker quiet(m_stylesPopup);
        // The first style sits at index 2, behind the title at 0. With six entries (last = 5),
        // down goes from 0 to 2, from 2 to 3 and stays at 5; up goes from 3 to 2 and stays there,
        // so stepping never lands on 0 or 1.
        if (value == 1 && selected >= 3)
            m_stylesPopup->setCurrentIndex(selected - 1);
        else if (value == -1 && selected < last)
            m_stylesPopup->setCurrentIndex(selected == 0 ? 2 : selected + 1);
    }
    {
        // Back to rest, or a second press the same way would find the value at its limit and emit
        // nothing. The blocker keeps the reset itself from signalling.
        const QSignalBlocker quiet(stepper);
        stepper->setValue(0);
    }
    takeStyleFrom(m_stylesPopup);
}

void registerStyleInspectorClasses()
{
    // Each factory call makes a new controller. The popover's name is the same constant that
    // showing, refreshing and the search for a detached panel use.
    registerInspectorModuleClass(QStringLiteral("StyleInspectorController"),
                                 [] { return new StyleInspectorController; });
    registerInspectorPopoverControllerClass(kStylePopoverControllerName, [] { return new StylePopoverController; });
}

} // namespace inspector
