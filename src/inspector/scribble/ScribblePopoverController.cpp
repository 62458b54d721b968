/*
 * Builds and runs the scribble popover, which has one page for the brush and one for the
 * scribble's permissions. Refreshing reads the first filtered object and fills the controls, while
 * the actions write to the brushes or scribbles of all filtered objects. Sliders and fields are
 * filled with their signals blocked, so that a refresh does not come back as an edit. A slider and
 * its text field share one action, which reads either kind of sender, holds the number to the
 * range and writes the accepted value back into the field. Permission boxes are worded as "Allow",
 * so a tick means that the matching restriction flag is clear.
 */
#include "inspector/scribble/ScribblePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectorModuleController.h"
#include "inspector/scribble/ScribbleBrushes.h"

#include "canvas/commands/NamedUndoStep.h"
#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "project/ProjectDocument.h"
#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace inspector {

using tavlocore::TXBaseBrush;

namespace {

// The pages in order; the segments carry the same labels.
const char* const kMainTabLabels[] = {"Brush", "Permissions"};
// The selector on the brush page takes its width from the well too, so this one number sets both.
constexpr int kWellWidth = 240;

QSlider* makeSlider(QWidget* parent, const char* objectName, int minimum, int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(objectName));
    // A new slider stands at 0, so a range of 1 to 100 moves it to 1. The callers connect the
    // action afterwards, so this jump does not reach a brush.
    slider->setRange(minimum, maximum);
    return slider;
}

controls::HVTextField* makeField(QWidget* parent, const char* objectName)
{
    auto* field = new controls::HVTextField(parent);
    field->setObjectName(QLatin1String(objectName));
    field->setFixedWidth(52);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QCheckBox* makeCheckbox(QWidget* parent, const char* objectName, const char* title)
{
    auto* box = new QCheckBox(platform::localizedString(title), parent);
    box->setObjectName(QLatin1String(objectName));
    box->setTristate(false);
    return box;
}

// Shows a value without announcing it. If a refresh reached takeBrushSizeFrom(), a brush of size
// 12.7 would be displayed as 12 and then really set to 12, together with the brushes of the other
// selected scribbles.
void setSliderValue(QSlider* slider, int value)
{
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

void setFieldText(controls::HVTextField* field, const QString& text)
{
    // Blocked for the same reason as the slider: the text is rounded for display and must not be
    // read back as typed input.
    const QSignalBlocker quiet(field);
    field->setStringValue(text);
}

// A slider's value, or a field's typed number; none for text that is no number.
bool senderValue(QObject* sender, double* value)
{
    // A slider's number is within its range already, but a field can deliver any finite number, so
    // the callers still have to clamp. For a sender of another kind *value stays as it was.
    if (auto* slider = qobject_cast<QSlider*>(sender)) {
        *value = slider->value();
        return true;
    }
    if (auto* field = qobject_cast<controls::HVTextField*>(sender))
        return scribble::numberOfText(field->stringValue(), value);
    return false;
}

// False for a null sender or one that is no check box, so a caller that must tell this from an
// unticked box has to check the type itself. A partly checked box counts as on.
bool isOn(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    return box && box->checkState() != Qt::Unchecked;
}

} // namespace

ScribblePopoverController::ScribblePopoverController()
    : InspectorPopoverController(QStringLiteral("ScribblePopoverController"))
{
}

QWidget* ScribblePopoverController::loadView()
{
    const figurepopover::PagedView paged = figurepopover::makePagedView(QStringLiteral("ScribblePopover"), this);
    QWidget* view = paged.view;
    m_mainTabSegments = paged.segments;
    m_mainTabView = paged.pages;
    // makeBrushPage() sets the well and selector members used further down, so the pages have to
    // be built before those lines. The tabs are added in the order of kMainTabLabels, as a segment
    // and its page are matched through these labels.
    m_mainTabView->addTab(makeBrushPage(), platform::localizedString(kMainTabLabels[0]));
    m_mainTabView->addTab(makePermissionsPage(), platform::localizedString(kMainTabLabels[1]));
    // Cleared first so that loading the view again would not append the labels a second time and
    // double the segment count.
    m_mainTabLabels.clear();
    for (const char* label : kMainTabLabels)
        m_mainTabLabels << platform::localizedString(label);
    m_mainTabSegments->setSegmentCount(int(m_mainTabLabels.size()));
    for (int segment = 0; segment < m_mainTabLabels.size(); ++segment)
        m_mainTabSegments->setLabelForSegment(m_mainTabLabels.at(segment), segment);
    // m_mainTabView is set by now; otherwise this call would go back into view() while the view is
    // still being loaded.
    selectMainTabSegment(0);

    // viewDidLoad: a plain click on the well opens the colours panel, and
    // the selector spans the well.
    m_brushColorWell->setOnClickShowColorsPanel(true);
    m_brushSelector->setFixedWidth(m_brushColorWell->width());
    if (QLayout* layout = view->layout())
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    return view;
}

// Creates the brush controls, ties each to its action and keeps them in members for the refresh
// methods. The action texts name this class's take… and reset methods, so they must be changed
// along with them.
QWidget* ScribblePopoverController::makeBrushPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("brushPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_brushSelector = scribble::makeBrushSelector(page);
    figurepopover::connectAction(m_brushSelector, this, "takeBrushFrom:");
    layout->addWidget(m_brushSelector, 0, Qt::AlignHCenter);

    m_brushColorWell = figurepopover::makeColorWell(page, "brushColorWell", "Brush Color");
    m_brushColorWell->setFixedWidth(kWellWidth);
    figurepopover::connectAction(m_brushColorWell, this, "takeBrushColorFrom:");
    layout->addWidget(m_brushColorWell, 0, Qt::AlignHCenter);

    // The factory takes no parent, so the page is made the parent by hand and will delete the
    // picker. The size it arrives with is then fixed, which keeps the layout from stretching the
    // swatches.
    m_brushColorPicker = controls::HVColorPicker::colorPickerWithMatrix();
    m_brushColorPicker->setParent(page);
    m_brushColorPicker->setObjectName(QStringLiteral("brushColorPicker"));
    m_brushColorPicker->setFixedSize(m_brushColorPicker->size());
    figurepopover::connectAction(m_brushColorPicker, this, "takeBrushColorFrom:");
    layout->addWidget(m_brushColorPicker, 0, Qt::AlignHCenter);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->addWidget(figurepopover::makeRowLabel(page, "Size:"), 0, 0);
    m_brushSizeSlider =
        makeSlider(page, "brushSizeSlider", scribble::kMinimumBrushSize, scribble::kMaximumBrushSize);
    // The size slider and the size field send the same action; senderValue() tells them apart by
    // type. The opacity pair below works likewise.
    figurepopover::connectAction(m_brushSizeSlider, this, "takeBrushSizeFrom:");
    rows->addWidget(m_brushSizeSlider, 0, 1);
    m_brushSizeField = makeField(page, "brushSizeField");
    figurepopover::connectAction(m_brushSizeField, this, "takeBrushSizeFrom:");
    rows->addWidget(m_brushSizeField, 0, 2);

    rows->addWidget(figurepopover::makeRowLabel(page, "Opacity:"), 1, 0);
    m_brushOpacitySlider =
        makeSlider(page, "brushOpacitySlider", scribble::kMinimumOpacityPercent, scribble::kMaximumOpacityPercent);
    figurepopover::connectAction(m_brushOpacitySlider, this, "takeBrushOpacityFrom:");
    rows->addWidget(m_brushOpacitySlider, 1, 1);
    m_brushOpacityField = makeField(page, "brushOpacityField");
    figurepopover::connectAction(m_brushOpacityField, this, "takeBrushOpacityFrom:");
    rows->addWidget(m_brushOpacityField, 1, 2);
    layout->addLayout(rows);

    m_colorPressureSensitiveCheckbox =
        makeCheckbox(page, "colorPressureSensitiveCheckbox", "Color follows pen pressure");
    figurepopover::connectAction(m_colorPressureSensitiveCheckbox, this, "takeColorPressureSensitiveFrom:");
    layout->addWidget(m_colorPressureSensitiveCheckbox);
    m_sizePressureSensitiveCheckbox = makeCheckbox(page, "sizePressureSensitiveCheckbox", "Size follows pen pressure");
    figurepopover::connectAction(m_sizePressureSensitiveCheckbox, this, "takeSizePressureSensitiveFrom:");
    layout->addWidget(m_sizePressureSensitiveCheckbox);

    m_resetBrushButton = new QPushButton(platform::localizedString("Reset Brush"), page);
    m_resetBrushButton->setObjectName(QStringLiteral("resetBrushButton"));
    figurepopover::connectAction(m_resetBrushButton, this, "resetBrush:");
    layout->addWidget(m_resetBrushButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

QWidget* ScribblePopoverController::makePermissionsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("permissionsPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The member is taken by reference, so that the helper can store the new box in it;
    // refreshRestrictions() later reads those four members.
    const auto box = [&](QPointer<QCheckBox>& kept, const char* objectName, const char* title, const char* action) {
        kept = makeCheckbox(page, objectName, title);
        figurepopover::connectAction(kept, this, action);
        layout->addWidget(kept);
    };
    box(m_restrictionsLockedCheckbox, "restrictionsLockedCheckbox", "Allow Editing", "takeLockRestrictionFrom:");
    // Title and flag have opposite senses from here on: "Allow Printing" is ticked while the
    // no-print flag is clear.
    box(m_restrictionsPrintCheckbox, "restrictionsPrintCheckbox", "Allow Printing", "takePrintRestrictionFrom:");
    box(m_restrictionsExportCheckbox, "restrictionsExportCheckbox", "Allow Exporting", "takeExportRestrictionFrom:");
    box(m_restrictionsPresentCheckbox, "restrictionsPresentCheckbox", "Allow Presenting",
        "takePresentRestrictionFrom:");
    layout->addStretch(1);
    return page;
}

void ScribblePopoverController::willClose()
{
    // Needs a project that is still open with a notification centre; without either there is
    // nothing to unregister from.
    if (const auto open = project(); open && open->notificationCenter())
        open->notificationCenter()->removeObserver(this);
}

void ScribblePopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    // Any sender other than a segmented control is ignored, and the current page stays.
    if (auto* segments = qobject_cast<controls::SegmentedControl*>(sender))
        selectMainTabSegment(segments->selectedSegment());
}

void ScribblePopoverController::selectMainTabSegment(int segment)
{
    // A tab may be chosen before the popover was ever shown. Loading the view first gives
    // selectPageOfSegment() real segments and pages to work on.
    if (!m_mainTabView)
        view();
    figurepopover::selectPageOfSegment(m_mainTabSegments, m_mainTabView, m_mainTabLabels, segment);
}

QString ScribblePopoverController::selectedTabLabel() const
{
    // Empty until the view has been loaded; unlike selectMainTabSegment(), this const getter does
    // not load it.
    return m_mainTabView ? m_mainTabView->tabText(m_mainTabView->currentIndex()) : QString();
}

// Refresh ---------------------------------------------------------------------

void ScribblePopoverController::refresh()
{
    // Also before it was shown: a detached copy refreshes on its own.
    view();
    // The three parts read filteredObjects() independently, so actions can rerun just the part
    // they affect, as takeRestrictionFrom() does.
    refreshBrush();
    refreshBrushOptions();
    refreshRestrictions();
}

void ScribblePopoverController::refreshBrush()
{
    const auto brush = scribble::firstBrushOf(filteredObjects());
    // Without a brush the controls are disabled but keep the segment and colour they last showed.
    if (!brush) {
        m_brushSelector->setEnabled(false);
        m_brushColorWell->setEnabled(false);
        m_brushColorPicker->setEnabled(false);
        return;
    }
    const bool eraser = brush->isBrushAnEraser();
    m_brushSelector->setEnabled(true);
    m_brushSelector->setSelectedSegment(scribble::segmentOfBrush(*brush));
    // An eraser leaves the selector usable, so the user can switch back to a brush, while both
    // colour controls are disabled.
    m_brushColorWell->setEnabled(!eraser);
    m_brushColorWell->setColor(brush->color());
    m_brushColorPicker->setColor(brush->color());
    m_brushColorPicker->setEnabled(!eraser);
}

void ScribblePopoverController::refreshBrushOptions()
{
    const auto brush = scribble::firstBrushOf(filteredObjects());
    // Zero stands in when there is no brush: the size field then reads "0" while the slider, whose
    // range starts at 1, stops at 1.
    const double size = brush ? brush->sizeMax() : 0;
    const float opacity = brush ? brush->opacity() * 100.0f : 0.0f;
    const bool eraser = brush && brush->isBrushAnEraser();
    // The slider clamps what it is given and the field does not, so a brush of size 150 puts the
    // slider at 100 and "150" in the field.
    setSliderValue(m_brushSizeSlider, int(std::trunc(size)));
    setFieldText(m_brushSizeField, scribble::sizeText(size));
    m_brushSizeSlider->setEnabled(bool(brush));
    m_brushSizeField->setEnabled(bool(brush));
    // An eraser keeps its size controls and the reset button; opacity and both pressure boxes are
    // for the other brushes.
    m_brushOpacitySlider->setEnabled(brush && !eraser);
    m_brushOpacityField->setEnabled(brush && !eraser);
    // lround() and the round() inside opacityText() both round halves away from zero, so slider
    // and field agree: an opacity of 0.296 gives 30 and "30 %".
    setSliderValue(m_brushOpacitySlider, int(std::lround(opacity)));
    setFieldText(m_brushOpacityField, scribble::opacityText(opacity));
    m_colorPressureSensitiveCheckbox->setEnabled(brush && !eraser);
    m_sizePressureSensitiveCheckbox->setEnabled(brush && !eraser);
    figurepopover::setCheckState(m_colorPressureSensitiveCheckbox, false, brush && brush->isColorPressureSensitive());
    figurepopover::setCheckState(m_sizePressureSensitiveCheckbox, false, brush && brush->isSizePressureSensitive());
    m_resetBrushButton->setEnabled(bool(brush));
}

void ScribblePopoverController::refreshRestrictions()
{
    // mid(0, 1) limits the display to the first object and yields an empty list for an empty
    // selection. If that object is no scribble, first is null and the boxes end up disabled and
    // unticked.
    const auto scribbles = scribble::scribblesOf(filteredObjects().mid(0, 1));
    const auto first = scribbles.empty() ? nullptr : scribbles.front();
    const struct {
        QCheckBox* box;
        quint32 flag;
    } boxes[] = {{m_restrictionsLockedCheckbox, tavlocore::kTXRestrictionLocked},
                 {m_restrictionsPrintCheckbox, tavlocore::kTXRestrictionNoPrint},
                 {m_restrictionsExportCheckbox, tavlocore::kTXRestrictionNoExport},
                 {m_restrictionsPresentCheckbox, tavlocore::kTXRestrictionNoPresent}};
    // A read-only project keeps its permissions.
    const project::ProjectDocument* document = projectDocument();
    const auto openProject = project();
    // Either the document or the project can make it read-only, and either pointer may be null,
    // which counts as writable here.
    const bool readOnly = (document && document->isReadOnly()) || (openProject && openProject->isReadOnly());
    // Inherited locks count here, while ownFlag below asks about the scribble's own flag alone.
    const bool locked = first && first->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionLocked, true);
    for (const auto& entry : boxes) {
        // Under a lock what the scribble itself restricts stays fixed, but
        // for the lock: nothing else could take the scribble's own lock off.
        const bool ownFlag = first && first->isRestrictionEnabledIncludeInherited(entry.flag, false);
        // For example, a scribble with its own lock and its own no-print flag has "Allow Printing"
        // disabled. "Allow Exporting" stays enabled because that flag is not its own, and "Allow
        // Editing" stays enabled as the way out of the lock.
        const bool fixed = locked && ownFlag && entry.flag != tavlocore::kTXRestrictionLocked;
        entry.box->setEnabled(first && !readOnly && !fixed);
        // The tick is the negated flag, inherited restrictions included, so a box can be unticked
        // although the scribble itself restricts nothing.
        figurepopover::setCheckState(entry.box, false,
                                     first && !first->isRestrictionEnabledIncludeInherited(entry.flag, true));
    }
}

// Actions ---------------------------------------------------------------------

void ScribblePopoverController::takeBrushFrom(QObject* sender)
{
    scribble::activateToolOfSelector(inspectorModuleController(), sender);
}

void ScribblePopoverController::takeBrushColorFrom(QObject* sender)
{
    // Takes both the well and the swatch picker as sender; colorOfSender() returns an invalid
    // colour for others, and the brushes then keep theirs.
    const auto brushes = scribble::brushesOf(filteredObjects());
    const QColor color = scribble::colorOfSender(sender);
    if (brushes.empty() || !color.isValid())
        return;
    for (const auto& brush : brushes)
        brush->setColor(color);
}

void ScribblePopoverController::takeBrushSizeFrom(QObject* sender)
{
    const auto brushes = scribble::brushesOf(filteredObjects());
    if (brushes.empty())
        return;
    double value = 0;
    // Text that is no number is not applied; the refresh replaces it with the brush's current
    // size.
    if (!senderValue(sender, &value)) {
        refreshBrushOptions();
        return;
    }
    // The integer value, held to the slider's range.
    const int size = int(qBound<double>(scribble::kMinimumBrushSize, std::trunc(value), scribble::kMaximumBrushSize));
    // The value was truncated first and clamped next: 12.9 gives 12, 0.5 gives 0 and then 1, and
    // 250 gives 100. Clamping as a double also keeps a huge typed number from overflowing the
    // conversion to int.
    for (const auto& brush : brushes)
        brush->setSizeMax(double(size));
    // Shows the number that was really applied, so a typed 250 turns into 100.
    setFieldText(m_brushSizeField, QString::number(size));
}

void ScribblePopoverController::takeBrushOpacityFrom(QObject* sender)
{
    const auto brushes = scribble::brushesOf(filteredObjects());
    if (brushes.empty())
        return;
    double value = 0;
    // As with the size, unreadable text is replaced by the value the brush still has.
    if (!senderValue(sender, &value)) {
        refreshBrushOptions();
        return;
    }
    const float percent =
        qBound<float>(scribble::kMinimumOpacityPercent, float(value), scribble::kMaximumOpacityPercent);
    // Brushes store opacity as a fraction from 0 to 1. The percentage is clamped but not rounded,
    // so 33.4 is stored as 0.334 although the field then shows "33 %".
    for (const auto& brush : brushes)
        brush->setOpacity(percent / 100.0f);
    setFieldText(m_brushOpacityField, scribble::opacityText(percent));
}

void ScribblePopoverController::resetBrush(QObject*)
{
    const auto brushes = scribble::brushesOf(filteredObjects());
    if (brushes.empty())
        return;
    for (const auto& brush : brushes)
        brush->reset();
    // A full refresh, not just the options, so that the colour controls and the selector are read
    // again from the reset brush.
    refresh();
}

void ScribblePopoverController::takeColorPressureSensitiveFrom(QObject* sender)
{
    const auto brushes = scribble::brushesOf(filteredObjects());
    // With no brushes the loop does nothing, so no separate check is needed. The box already shows
    // its new state, and no refresh follows.
    for (const auto& brush : brushes)
        brush->setColorPressureSensitive(isOn(sender));
}

void ScribblePopoverController::takeSizePressureSensitiveFrom(QObject* sender)
{
    const auto brushes = scribble::brushesOf(filteredObjects());
    // Applies the one box state to each distinct brush, so brushes that differed before end up the
    // same.
    for (const auto& brush : brushes)
        brush->setSizePressureSensitive(isOn(sender));
}

// Shared by the four permission actions. The state of the clicked box is applied to every filtered
// scribble, although the boxes display the first object alone.
void ScribblePopoverController::takeRestrictionFrom(QObject* sender, quint32 flag, const char* undoName)
{
    const auto scribbles = scribble::scribblesOf(filteredObjects());
    // The type check matters because isOn() is false for a foreign sender, which would otherwise
    // be taken as an unticked box and set the restriction.
    if (scribbles.empty() || !qobject_cast<QCheckBox*>(sender))
        return;
    const bool granted = isOn(sender);
    // The loop runs inside one named step, so a change to several scribbles is undone together. A
    // tick grants the permission and therefore clears the flag.
    canvas::asOneStep(undoManager(), undoName, [&] {
        for (const auto& shown : scribbles) {
            if (granted)
                shown->clearRestriction(flag);
            else
                shown->setRestriction(flag);
        }
    });
    // Changing the lock alters which other boxes are fixed, so all four are read again. A box that
    // was just ticked goes back to unticked if the restriction is still inherited.
    refreshRestrictions();
}

void ScribblePopoverController::takeLockRestrictionFrom(QObject* sender)
{
    // The box reads "Allow Editing", so unticking it sets the lock and ticking it takes the lock
    // off.
    takeRestrictionFrom(sender, tavlocore::kTXRestrictionLocked, "Set Locked");
}

void ScribblePopoverController::takePrintRestrictionFrom(QObject* sender)
{
    // Printing, exporting and presenting share one undo name and differ in the flag they pass.
    takeRestrictionFrom(sender, tavlocore::kTXRestrictionNoPrint, "Set Permission");
}

void ScribblePopoverController::takeExportRestrictionFrom(QObject* sender)
{
    takeRestrictionFrom(sender, tavlocore::kTXRestrictionNoExport, "Set Permission");
}

void ScribblePopoverController::takePresentRestrictionFrom(QObject* sender)
{
    takeRestrictionFrom(sender, tavlocore::kTXRestrictionNoPresent, "Set Permission");
}

} // namespace inspector
