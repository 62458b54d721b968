/*
 * Shows the active layer of the active idea space as a button in the inspector bar and opens the
 * layers popover or a switching menu from it. A refresh decides whether the module applies, works
 * out the title and the number of further selectable layers, and passes them to the configure
 * method, which lays out the button either as a symbol or as text. Layout starts each time from
 * the frames recorded when the view was loaded. For a click, the event filter stores the modifiers
 * of the mouse release first, and showLayersDetailsPopover then uses them to choose between menu
 * and popover.
 */
#include "inspector/LayersController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/menus/LayerMenuSection.h"
#include "controls/text/CurrentEvent.h"
#include "hvcore/TintedImages.h"
#include "inspector/FrameworkModules.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/LayersDetailsPopoverController.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace inspector {

namespace {

const QString kPopoverControllerName = QStringLiteral("LayersDetailsPopoverController");
const QString kPopoverVariable = QStringLiteral("layersDetailsPopoverController");
const QString kSymbolPath = QStringLiteral(":/inspector/LayersSymbol.svg");

// The view as laid out by design; the separator is adjusted once loaded.
constexpr int kViewHeight = 27;
const QRect kSeparatorFrame(0, 4, 1, 19);
const QRect kButtonFrame(6, 3, 120, 21);
constexpr int kSymbolPointSize = 15;

// A null symbol is returned as it is; the configure method tests for that and falls back to the
// text title.
QIcon layersSymbol(const QColor& color)
{
    const QIcon symbol(kSymbolPath);
    return symbol.isNull() ? symbol : hvcore::tintedImageWithColor(symbol, color);
}

} // namespace

QString filledLayersFormat(const char* format, const QStringList& values)
{
    // The lookup uses the untouched format, since that is the localization key. Only then do the
    // number placeholders become "%@", so that one list of strings can fill them: "Ink" and "3"
    // give "Ink (selecting across 3 layers)".
    QString filled = platform::localizedString(format);
    filled.replace(QLatin1String("%lu"), QLatin1String("%@")).replace(QLatin1String("%ld"), QLatin1String("%@"));
    return platform::fillFormatPlaceholders(filled, values);
}

QString layersButtonSuffix(unsigned long extra)
{
    return filledLayersFormat(" +%lu", {QString::number(extra)});
}

QString layersButtonToolTip(const QString& title, unsigned long extra)
{
    // The extra count leaves out the layer named in the title, so the tooltip adds it back: a
    // title ending in " +2" goes with "3 layers".
    return filledLayersFormat("%@ (selecting across %lu layers)", {title, QString::number(extra + 1)});
}

LayersController::LayersController() : InspectorModuleController(QStringLiteral("LayersController")) {}

QString LayersController::title() const
{
    return platform::localizedString("Layers");
}

QWidget* LayersController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("LayersController"));
    // QRect::right() is one less than the real edge: here it is 6 + 120 - 1 = 125. Adding 1 gives
    // the edge at 126, and the 2-pixel margin makes the view 128 wide.
    view->resize(kButtonFrame.right() + 1 + 2, kViewHeight);

    m_separatorLine = new QFrame(view);
    m_separatorLine->setObjectName(QStringLiteral("layersSeparatorLine"));
    m_separatorLine->setFrameShape(QFrame::VLine);
    m_separatorLine->setFrameShadow(QFrame::Sunken);
    m_separatorLine->setGeometry(kSeparatorFrame);

    m_layersButton = new QToolButton(view);
    m_layersButton->setObjectName(QStringLiteral("layersButton"));
    m_layersButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_layersButton->setAutoRaise(false);
    m_layersButton->setGeometry(kButtonFrame);
    // The filter sees a mouse release before the button does, so the modifiers are already stored
    // when clicked is emitted.
    m_layersButton->installEventFilter(this);
    connect(m_layersButton, &QToolButton::clicked, this, [this] { showLayersDetailsPopover(m_layersButton); });

    // A button title cannot take two colours; the label draws it instead.
    m_titleLabel = new QLabel(m_layersButton);
    m_titleLabel->setObjectName(QStringLiteral("layersButtonTitle"));
    m_titleLabel->setTextFormat(Qt::RichText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    // The label covers the whole button, so it has to let mouse events through or the button would
    // never be clicked while the label is shown.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel->hide();

    viewDidLoad(view);
    return view;
}

// Must run while the widgets still have their design geometry, because the values recorded here
// are the starting point of every later layout. The separator goes from x 0 and width 1 to x 2 and
// width 2, so its right edge lies at 4.
void LayersController::viewDidLoad(QWidget* view)
{
    QRect line = m_separatorLine->geometry();
    line.moveLeft(line.x() + 2);
    line.setWidth(2);
    m_separatorLine->setGeometry(line);
    m_separatorLine->setProperty("layersSeparatorFrame", line);
    m_defaultViewFrame = view->geometry();
    m_defaultButtonFrame = m_layersButton->geometry();
    m_defaultButtonBordered = !m_layersButton->autoRaise();
}

LayersDetailsPopoverController* LayersController::layersDetailsPopoverController() const
{
    // The cast gives null when nothing is stored under the variable or when it is a controller of
    // another class.
    return qobject_cast<LayersDetailsPopoverController*>(popoverControllerForVariable(kPopoverVariable));
}

bool LayersController::isHiddenForView(canvas::IdeaSpaceView* shown) const
{
    const auto drawing = shown->drawing();
    if (!drawing)
        return true;
    // A read-only document loses the module only when its drawing has a single layer; with several
    // layers it can still be shown.
    if (project::ProjectDocument* document = projectDocument();
        document && document->isReadOnly() && !drawing->hasMultipleLayers())
        return true;
    // Masters and stencil projects keep to their one layer of figures.
    if (tavlocore::TXOrganizerItemManager* organizer = organizerItemManager()) {
        const auto library = assetLibrary();
        if (library && organizer->isMasterStencil(library->assetWithUUID(drawing->assetUUID())))
            return true;
    }
    // With no open project the stencil path test is skipped and the module stays visible.
    const auto opened = project();
    return opened && project::ProjectDocumentServices::repositories().isStencilsPath(opened->location());
}

void LayersController::refresh()
{
    // Cleared before the early return, so that a hidden module has no filtered object left from an
    // earlier idea space.
    setFilteredObjects({});
    QWidget* moduleView = view();
    canvas::IdeaSpaceView* shown = activeIdeaSpaceView();
    if (!shown || isHiddenForView(shown)) {
        moduleView->hide();
        return;
    }
    setFilteredObjects({QVariant::fromValue<QObject*>(shown)});
    moduleView->show();

    // The drawing is not null here, because isHiddenForView reports a view without one as hidden.
    const auto drawing = shown->drawing();
    const auto active = shown->activeLayer();
    const QString name = active ? drawing->nameForLayer(active) : QString();
    const QString buttonTitle = name.isEmpty() ? platform::localizedString("Unknown") : name;
    const std::size_t selectable = shown->effectiveSelectableLayers().size();
    // Three selectable layers give 2 extra ones. The test for at least 2 also keeps a count of 0
    // from wrapping round in the unsigned subtraction. The compact form depends on the drawing's
    // total number of layers instead, not on the selectable ones.
    const unsigned long extra = selectable >= 2 ? static_cast<unsigned long>(selectable - 1) : 0;
    configureLayersButtonWithTitleExtraSelectableLayersCompact(buttonTitle, extra, drawing->layers().size() == 1);

    refreshPopoverWithControllerNamePopoverController(kPopoverControllerName, layersDetailsPopoverController());
}

void LayersController::configureLayersButtonWithTitleCompact(const QString& title, bool compact)
{
    configureLayersButtonWithTitleExtraSelectableLayersCompact(title, 0, compact);
}

void LayersController::configureLayersButtonWithTitleExtraSelectableLayersCompact(const QString& title,
                                                                                   unsigned long extra, bool compact)
{
    QWidget* moduleView = view();
    // The compact branch turns auto-raise on, so each call first restores the border style
    // recorded at load.
    m_layersButton->setAutoRaise(!m_defaultButtonBordered);
    // The base's packing may have moved the line; it keeps its own place.
    m_separatorLine->setGeometry(m_separatorLine->property("layersSeparatorFrame").toRect());
    // A hidden separator takes no room: its right edge counts as 0 instead of 4, and the button
    // moves left by as much.
    const int separatorRight =
        m_separatorLine && !m_separatorLine->isHidden() ? m_separatorLine->x() + m_separatorLine->width() : 0;

    // Working from the recorded frame, not the current one, keeps the offsets below from adding up
    // over repeated refreshes.
    QRect frame = m_defaultButtonFrame;
    int trailingMargin = 2;
    const QIcon symbol = compact ? layersSymbol(m_layersButton->palette().color(QPalette::ButtonText)) : QIcon();
    // If the symbol cannot be loaded, a compact request takes the text branch, so the button is
    // never left empty.
    if (compact && !symbol.isNull()) {
        m_titleLabel->hide();
        m_layersButton->setIcon(symbol);
        m_layersButton->setIconSize(QSize(kSymbolPointSize, kSymbolPointSize));
        m_layersButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_layersButton->setText(QString());
        m_layersButton->setToolTip(platform::localizedString("Layers"));
        m_layersButton->setAutoRaise(true);
        frame.moveLeft(separatorRight + 6);
        frame.moveTop(frame.y() - 1);
        // The symbol size of 15 exceeds the minimum of 14, so the button becomes 15 wide.
        frame.setWidth(std::max(14, static_cast<int>(std::ceil(qreal(kSymbolPointSize)))));
        trailingMargin = 6;
    } else {
        m_layersButton->setIcon(QIcon());
        m_layersButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        applyLayersButtonTitleExtraSelectableLayers(title, extra);
        frame.moveLeft(separatorRight + 2);
        frame.setWidth(m_defaultButtonFrame.width());
    }
    m_layersButton->setGeometry(frame);
    m_titleLabel->setGeometry(m_layersButton->rect());
    // With the separator shown, the compact view is 10 + 15 + 6 = 31 wide and the text view 6 +
    // 120 + 2 = 128, the same width as at load. The height does not change.
    moduleView->resize(frame.x() + frame.width() + trailingMargin, m_defaultViewFrame.height());
}

void LayersController::applyLayersButtonTitleExtraSelectableLayers(const QString& title, unsigned long extra)
{
    // The result is not needed; the call is there so that the view's button and label exist before
    // they are used.
    view();
    if (extra > 0) {
        // The four strings go in through one arg call, which replaces all places in a single pass.
        // With chained calls, a layer named "%3" would have its own text replaced by a later
        // value.
        const QPalette palette = m_layersButton->palette();
        // The layer's name is the user's text, never markup.
        m_titleLabel->setText(QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>")
                                  .arg(palette.color(QPalette::ButtonText).name(), title.toHtmlEscaped(),
                                       palette.color(QPalette::Highlight).name(),
                                       layersButtonSuffix(extra).toHtmlEscaped()));
        m_titleLabel->setFont(m_layersButton->font());
        m_titleLabel->setGeometry(m_layersButton->rect());
        m_titleLabel->show();
        // The label now draws the title, so the button's own text is emptied to keep it from
        // showing underneath.
        m_layersButton->setText(QString());
        m_layersButton->setToolTip(layersButtonToolTip(title, extra));
        return;
    }
    // Without extra layers one colour is enough, so the button draws its plain text and the label
    // is put away.
    m_titleLabel->clear();
    m_titleLabel->hide();
    m_layersButton->setText(title);
    m_layersButton->setToolTip(title);
}

bool LayersController::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: while the button is being destroyed its pointer must not be read.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_layersButton.data()) {
        m_clickModifiers = static_cast<QMouseEvent*>(event)->modifiers();
        m_hasClickModifiers = true;
    }
    // The release is only observed, not consumed; the button still needs it to produce the click.
    return InspectorModuleController::eventFilter(watched, event);
}

void LayersController::showLayersDetailsPopover(QObject*)
{
    // A click without a mouse release, such as one from the keyboard, has no stored modifiers and
    // uses those of the current event. Clearing the flag makes stored modifiers count for one
    // click only.
    const Qt::KeyboardModifiers modifiers = m_hasClickModifiers ? m_clickModifiers : controls::currentEventModifiers();
    m_hasClickModifiers = false;
    canvas::IdeaSpaceView* shown = activeIdeaSpaceView();
    const auto drawing = shown ? shown->drawing() : nullptr;
    // Alt with a single layer falls through to the popover, as there is no other layer to switch
    // to.
    if (modifiers.testFlag(Qt::AltModifier) && drawing && drawing->layers().size() >= 2) {
        showPopupMenu();
        return;
    }
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kPopoverControllerName, m_layersButton,
                                                                     kPopoverVariable);
}

void LayersController::showPopupMenu()
{
    canvas::IdeaSpaceView* shown = activeIdeaSpaceView();
    if (!shown || !shown->drawing() || !m_layersButton)
        return;
    // The menu deletes itself on closing, which sets the QPointer to null and makes this delete do
    // nothing. It matters when an earlier menu still exists, so that there is never more than one.
    delete m_layersMenu.data();
    m_layersMenu = new QMenu(m_layersButton);
    m_layersMenu->setObjectName(QStringLiteral("layersMenu"));
    m_layersMenu->setAttribute(Qt::WA_DeleteOnClose);
    canvas::fillSwitchToLayerMenu(m_layersMenu, *shown);
    // The choice goes to whichever idea space is active when it is made.
    for (QAction* entry : m_layersMenu->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(entry))
            item->setTarget(this);
    // popup returns at once and the choice arrives later through switchToLayer, so the menu has to
    // live on the heap beyond this method.
    m_layersMenu->popup(m_layersButton->mapToGlobal(QPoint(0, m_layersButton->height())));
}

void LayersController::switchToLayer(QObject* sender)
{
    if (canvas::IdeaSpaceView* shown = activeIdeaSpaceView())
        shown->switchToLayer(sender);
}

// The registered popover name has to match kPopoverControllerName, the name by which refresh and
// showLayersDetailsPopover ask for it. Each factory call creates a new object.
void registerLayersInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("LayersController"), [] { return new LayersController; });
    registerInspectorPopoverControllerClass(QStringLiteral("LayersDetailsPopoverController"),
                                            [] { return new LayersDetailsPopoverController; });
}

} // namespace inspector
