/*
 * Shows the note of the first suitable selected object in a separate tool window and writes edits
 * back. refresh() finds the note's holder, a library asset or a figure that keeps its own note,
 * saves the note shown before and loads the new one. Typed text stays in the text view until
 * another holder is chosen, the window loses focus or closes, or the application becomes inactive.
 * All these paths meet in saveNoteToInspectedAsset(), which needs a visible window and the old
 * holder, so saving comes before either is given up.
 */
#include "inspector/NotesInspectorController.h"

#include "canvas/commands/NamedUndoStep.h"
#include "controls/Appearance.h"
#include "controls/text/NotesTextView.h"
#include "hvcore/UserDefaultsColors.h"
#include "inspector/FrameworkModules.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "platform/Localization.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace inspector {

using tavlocore::TXAsset;
using tavlocore::TXAttributedString;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Tries the object as a figure, then as a drawing, then as an asset; the first kind that fits
// decides. An object of another kind counts as unlocked.
bool isLockedObject(const QVariant& object)
{
    constexpr quint32 lock = tavlocore::kTXRestrictionLocked;
    if (const auto figure = inspectedObjectAs<tavlocore::TXBaseFigure, tavlocore::TXBaseFigure>(object))
        return figure->isRestrictionEnabledIncludeInherited(lock, true);
    if (const auto drawing = inspectedObjectAs<tavlocore::TXBaseDrawing, tavlocore::TXBaseDrawing>(object))
        return drawing->isRestrictionEnabledIncludeInherited(lock, true);
    if (const auto asset = inspectedObjectAs<TXAsset, TXAsset>(object))
        return asset->isRestrictionEnabledIncludeInherited(lock, true);
    return false;
}

// What a figure shows as text; empty for other objects.
QString textOfFigure(const QVariant& object)
{
    if (const auto figure = inspectedObjectAs<tavlocore::TXBaseFigure, tavlocore::TXBaseFigure>(object))
        if (figure->canBearText())
            return figure->activeText().string();
    return {};
}

// What a figure shows as text, else its asset's title.
QString figureTextOf(const QVariant& object, const TXAsset& asset)
{
    const QString text = textOfFigure(object);
    return text.isEmpty() ? asset.title() : text;
}

// A figure without an asset keeps its note itself. A figure of a kind this
// version cannot read is written back as it was read, so it takes none.
std::shared_ptr<tavlocore::TXBaseFigure> figureKeepingItsOwnNote(const QVariant& object)
{
    const auto figure = inspectedObjectAs<tavlocore::TXBaseFigure, tavlocore::TXBaseFigure>(object);
    // A figure with a note asset is left out because its note is held by that asset.
    if (!figure || figure->kind() == tavlocore::TXFigureKind::Unknown || figure->noteAsset())
        return nullptr;
    return figure;
}

} // namespace

NotesInspectorController::NotesInspectorController()
    : InspectorModuleController(QStringLiteral("NotesInspectorController"))
{
}

NotesInspectorController::~NotesInspectorController()
{
    // Disconnected first, so a change of application state cannot start a save while the module is
    // being taken down.
    stopObservingApplicationState();
    // The window goes with its module, whichever window it sits on.
    delete m_notesWindow.data();
}

QString NotesInspectorController::title() const
{
    return platform::localizedString("Notes");
}

// Can run more than once in the module's life: the button and its view are made anew each time,
// the notes window only if there is none.
QWidget* NotesInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("NotesInspectorView"));
    // Placed by the bar's packing, not by a layout.
    m_notesButton = new QToolButton(view);
    m_notesButton->setObjectName(QStringLiteral("notesButton"));
    m_notesButton->setText(title());
    m_notesButton->setToolTip(platform::localizedString("Show Notes Inspector"));
    m_notesButton->adjustSize();
    view->resize(m_notesButton->size());
    connect(m_notesButton, &QToolButton::clicked, this, [this] { toggleNotesWindow(m_notesButton); });

    // The bar deletes the views of modules a swap leaves out and asks for
    // them again later; the window outlives them, one per project window.
    if (!m_notesWindow) {
        // The order matters: setUpNotesView() returns at once unless makeNotesWindow() has created
        // the text view.
        makeNotesWindow();
        setUpNotesView();
    }
    // Palette changes stand for appearance changes here.
    view->installEventFilter(this);
    return view;
}

void NotesInspectorController::makeNotesWindow()
{
    // Starts without a parent, as the project window may not exist yet;
    // attachNotesWindowToProjectWindow() sets it below or on a later call.
    m_notesWindow = new QWidget(nullptr, Qt::Tool);
    m_notesWindow->setObjectName(QLatin1String(kNotesWindowIdentifier));
    m_notesWindow->setWindowTitle(title());
    m_notesWindow->resize(380, 440);
    auto* layout = new QVBoxLayout(m_notesWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    m_notesView = new controls::NotesTextView(m_notesWindow);
    m_notesView->setObjectName(QStringLiteral("notesView"));
    layout->addWidget(m_notesView);
    // Lets eventFilter() see the window being deactivated or closed, the two moments when its note
    // is saved.
    m_notesWindow->installEventFilter(this);
    attachNotesWindowToProjectWindow();
}

// Called when the window is made, when a project opens and before the window is shown. It does
// nothing until both windows exist and can be repeated freely.
void NotesInspectorController::attachNotesWindowToProjectWindow()
{
    project::ProjectController* controller = projectController();
    QWidget* projectWindow = controller ? controller->window() : nullptr;
    if (!m_notesWindow || !projectWindow)
        return;
    if (m_notesWindow->parentWidget() != projectWindow) {
        // Qt hides a widget when its parent changes, so the earlier visibility is remembered and
        // restored. The Tool flag is passed again because the new parent would otherwise turn the
        // window into an embedded child.
        const bool visible = m_notesWindow->isVisible();
        m_notesWindow->setParent(projectWindow, Qt::Tool);
        if (visible)
            m_notesWindow->show();
    }
    platform::setWindowController(m_notesWindow, controller);
}

void NotesInspectorController::setUpNotesView()
{
    if (!m_notesView)
        return;
    applyTextContainerInset();
    m_notesView->loadSwitchesFromUserDefaults();
    m_notesView->setUsesRuler(true);
    m_notesView->setRulerVisible(defaults().boolForKeyWithDefault(QLatin1String(kNotesWindowShowRulerDefault), true));
    // No colour: new text takes the palette's text colour and follows it.
    m_notesView->setTypingAttributes({});
    // Called here so the first palette is in place without waiting for a palette change event.
    appearanceChanged();
}

// The stored size gives its width to the left and right margins and its height to the top and
// bottom ones; a size of 20 by 5 means 20 at the sides and 5 above and below. refresh() applies it
// again after loading a note, so the margins hold for the new content.
void NotesInspectorController::applyTextContainerInset()
{
    const QSizeF inset = defaults().sizeForKeyWithDefault(QLatin1String(kNotesWindowInsetDefault), QSizeF(10, 10));
    QTextFrame* root = m_notesView->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setLeftMargin(inset.width());
    format.setRightMargin(inset.width());
    format.setTopMargin(inset.height());
    format.setBottomMargin(inset.height());
    root->setFrameFormat(format);
}

void NotesInspectorController::appearanceChanged()
{
    if (!m_notesView)
        return;
    // setUpNotesView() comes here from within loadView(), when the view is not loaded yet. Calling
    // view() then would start loading again, so the application's palette is used instead.
    QPalette palette = isViewLoaded() ? view()->palette() : QGuiApplication::palette();
    // Tested before the dark palette, so the forced light colours win over a dark appearance.
    if (defaults().boolForKeyWithDefault(QLatin1String(kNotesWindowForceLightModeDefault), false)) {
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Window, QColor(0xec, 0xec, 0xec));
        palette.setColor(QPalette::WindowText, Qt::black);
    } else if (controls::isDarkPalette(palette)) {
        // In a dark palette the text area takes the window's colour and the colour stored in the
        // defaults is not used.
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    } else {
        palette.setColor(QPalette::Base, hvcore::colorForKeyWithDefault(defaults(), QLatin1String(kNotesWindowColorDefault),
                                                                        QColor(QStringLiteral("#fffde7"))));
    }
    m_notesView->setPalette(palette);
}

// Gives a window made before the project window existed its parent now.
void NotesInspectorController::projectOpening()
{
    attachNotesWindowToProjectWindow();
}

bool NotesInspectorController::isNotesWindowVisible() const
{
    return m_notesWindow && m_notesWindow->isVisible();
}

void NotesInspectorController::toggleNotesWindow(QObject*)
{
    // Loading the view is what creates the notes window, so this also works before the bar has
    // asked for the view.
    if (!isViewLoaded())
        view();
    if (!m_notesWindow)
        return;
    if (isNotesWindowVisible()) {
        // close() sends a Close event, which eventFilter() hands to windowWillClose() while the
        // window still counts as visible; the note is saved there.
        m_notesWindow->close();
        return;
    }
    attachNotesWindowToProjectWindow();
    m_notesWindow->show();
    m_notesWindow->raise();
    m_notesWindow->activateWindow();
    // Has to follow show(): while the window is hidden, refresh() lets go of the holder and loads
    // no note.
    refresh();
    // Connected once and only while the window is open; windowWillClose() ends it. The check keeps
    // a second connection from being added.
    if (!m_applicationStateConnection)
        m_applicationStateConnection = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                                               [this](Qt::ApplicationState state) {
                                                   if (state != Qt::ApplicationActive)
                                                       willResignActive();
                                               });
}

// Toggles only from the hidden state, so calling it on an open window does not close it.
void NotesInspectorController::showNotesWindow(QObject* sender)
{
    if (!isNotesWindowVisible())
        toggleNotesWindow(sender);
}

void NotesInspectorController::hideNotesWindow(QObject* sender)
{
    if (isNotesWindowVisible())
        toggleNotesWindow(sender);
}

// Follows the selection in three steps: collect the objects that can hold a note, save the note
// shown before, then load the note of the first holder. Each early return below leaves the window
// in a state the next call can start from.
void NotesInspectorController::refresh()
{
    const QVariantList selected = inspectorController() ? inspectorController()->selectedObjects() : QVariantList();
    const project::ProjectDocument* document = projectDocument();
    // Starts from the document's state and is only ever lowered afterwards, so one locked object
    // among those with a holder makes the note read only.
    bool editable = !(document && document->isReadOnly());
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = assetLibrary();

    // Each object's asset, or the figure itself where it keeps its own note.
    QVariantList holders;
    QVariant firstSource;
    for (const QVariant& object : selected) {
        QVariant holder;
        if (const std::shared_ptr<TXAsset> asset = assetOfInspectedObject(object, library.get()))
            holder = QVariant::fromValue(asset);
        else if (const auto figure = figureKeepingItsOwnNote(object))
            holder = QVariant::fromValue(figure);
        if (!holder.isValid())
            continue;
        // A locked line still makes the note read only, though its own is not shown.
        if (isLockedObject(object))
            editable = false;
        // For a locked line followed by an unlocked text figure, the figure's note is shown, but
        // read only.
        if (inspectedObjectIsKindOfClass(object, QStringLiteral("TXLineFigure")))
            continue;
        // Remembers the selected object behind the first holder, since the title needs the
        // figure's text and an asset alone does not give it.
        if (holders.isEmpty())
            firstSource = object;
        holders.append(holder);
    }
    // All holders are passed on, but only the first one's note is shown and edited.
    setFilteredObjects(holders);
    const QVariant first = holders.isEmpty() ? QVariant() : holders.first();
    const std::shared_ptr<TXAsset> candidate = inspectedObjectAs<TXAsset, TXAsset>(first);
    // At most one of the two candidates is set, and an asset goes before a figure; the code below
    // relies on this.
    const std::shared_ptr<tavlocore::TXBaseFigure> candidateFigure =
        candidate ? nullptr : inspectedObjectAs<tavlocore::TXBaseFigure, tavlocore::TXBaseFigure>(first);
    if (isViewLoaded())
        view()->setHidden(holders.isEmpty());

    // An unchanged holder ends the method further down, because loading its note again would
    // overwrite what has been typed but not saved. A changed one is saved first, while the members
    // still point to the old holder.
    const bool same = m_inspectedAsset == candidate && m_inspectedFigure == candidateFigure;
    if ((m_inspectedAsset || m_inspectedFigure) && !same)
        saveNoteToInspectedAsset();
    else if (same)
        return;
    // The holder is forgotten while the window is hidden. If it were kept, showing the window for
    // the same selection would count as unchanged and load nothing.
    if (!isNotesWindowVisible()) {
        m_inspectedAsset.reset();
        m_inspectedFigure.reset();
        return;
    }
    // With no holder the window stays open with an empty note that cannot be typed into.
    if (holders.isEmpty())
        editable = false;
    m_inspectedAsset = candidate;
    m_inspectedFigure = candidateFigure;
    if (candidateFigure)
        m_notesWindow->setWindowTitle(figureNotesWindowTitle(textOfFigure(firstSource)));
    else
        m_notesWindow->setWindowTitle(
            notesWindowTitle(candidate.get(), candidate ? figureTextOf(firstSource, *candidate) : QString()));

    TXAttributedString note = inspectedNote();
    // Adjusts only the copy to be shown; the holder's note stays as it is.
    if (defaults().boolForKeyWithDefault(QLatin1String(controls::kNotesFixReadabilityOnLoadDefault), true))
        note = controls::NotesTextView::fixReadability(note);
    m_notesView->setAttributedString(note);
    // Read back from the view rather than copied from the note, because the view may return the
    // text in a form of its own. saveNoteToInspectedAsset() compares with this to tell typing from
    // mere loading.
    m_loadedNote = m_notesView->attributedString();
    applyTextContainerInset();
    // Only an empty note takes the default font, as existing text brings its own. Both values are
    // needed: a font name with size 0 leaves the typing attributes plain.
    if (note.isEmpty()) {
        tavlocore::TXTextAttributes typing;
        const QString font = defaults().stringForKey(QLatin1String(kNotesFontDefault));
        const quint64 size = defaults().unsignedForKeyWithDefault(QLatin1String(kNotesFontSizeDefault), 0);
        if (!font.isEmpty() && size != 0) {
            typing.setFontFamily(font);
            typing.setFontSize(double(size));
        }
        m_notesView->setTypingAttributes(typing);
    }
    // Set only now, because the save above asks the view whether the previous note was read only.
    m_notesView->setReadOnly(!editable);
}

// Only lets go of the holder and saves nothing. A later refresh() with a holder then treats it as
// new and loads its note.
void NotesInspectorController::deactivate()
{
    m_inspectedAsset.reset();
    m_inspectedFigure.reset();
}

TXAttributedString NotesInspectorController::inspectedNote() const
{
    if (m_inspectedAsset)
        return m_inspectedAsset->note();
    return m_inspectedFigure ? m_inspectedFigure->ownNote() : TXAttributedString();
}

// Writes the view's text to the current holder as one undo step. It is called freely, on a new
// selection, on loss of focus and on closing, and returns unless there is a visible, editable note
// that has changed.
void NotesInspectorController::saveNoteToInspectedAsset()
{
    if (!m_notesView || !isNotesWindowVisible() || m_notesView->isReadOnly()
        || (!m_inspectedAsset && !m_inspectedFigure))
        return;
    const TXAttributedString text = m_notesView->attributedString();
    // Against what was loaded too: a note only looked at, but brought to
    // readable colours or through the view's own form, is not rewritten.
    if (text == inspectedNote() || text == m_loadedNote)
        return;
    // The holder's own manager: by now the filtered objects may be another selection's.
    const std::shared_ptr<TXAsset> asset = m_inspectedAsset;
    // Both holders are held in local variables, so the target stays alive and the same even if the
    // members are reset while the note is being set.
    const std::shared_ptr<tavlocore::TXBaseFigure> figure = m_inspectedFigure;
    platform::UndoManager* undo = asset ? undoManagerOfInspectedObject(QVariant::fromValue(asset))
                                        : undoManagerOfInspectedObject(QVariant::fromValue(figure));
    canvas::asOneStep(undo, "Set Note", [&] {
        if (asset)
            asset->setNote(text);
        else
            figure->setOwnNote(text);
    });
    // From here on this text counts as loaded. If the step is undone while the view still shows
    // the text, the next loss of focus finds it equal to this and does not write it back over the
    // undo.
    m_loadedNote = text;
}

// Only observes: each event goes on to the base class, so closing and palette changes take their
// normal course.
bool NotesInspectorController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_notesWindow) {
        if (event->type() == QEvent::WindowDeactivate)
            windowDidResignKey();
        else if (event->type() == QEvent::Close)
            windowWillClose();
    } else if (isViewLoaded() && watched == view() && event->type() == QEvent::PaletteChange) {
        appearanceChanged();
    }
    return InspectorModuleController::eventFilter(watched, event);
}

void NotesInspectorController::windowDidResignKey()
{
    if (isNotesWindowVisible())
        saveNoteToInspectedAsset();
}

// May follow windowDidResignKey() when the user switches to another application. The second save
// then finds nothing new and returns.
void NotesInspectorController::willResignActive()
{
    if (isNotesWindowVisible())
        saveNoteToInspectedAsset();
}

void NotesInspectorController::windowWillClose()
{
    // A window that is already hidden has nothing left to save, so a repeated close ends here.
    if (!isNotesWindowVisible())
        return;
    stopObservingApplicationState();
    // Saving comes before the reset and the clearing. The other way round there would be no holder
    // to write to, or the empty text would be taken for the user's edit.
    saveNoteToInspectedAsset();
    m_inspectedAsset.reset();
    m_inspectedFigure.reset();
    // The holders are gone by now, so the empty text cannot be saved over a note.
    m_notesView->setAttributedString(TXAttributedString());
    m_loadedNote = TXAttributedString();
}

void NotesInspectorController::stopObservingApplicationState()
{
    if (m_applicationStateConnection)
        disconnect(m_applicationStateConnection);
    // Emptied so that the check in toggleNotesWindow() connects again the next time the window
    // opens.
    m_applicationStateConnection = {};
}

// Makes one short line of a figure's text for the window title. Up to 25 characters stay whole; 26
// or more become the first 21 and three dots, 24 in all.
QString NotesInspectorController::shortenedFigureText(const QString& text)
{
    QString line = text;
    // Done before the single characters, so a CR LF pair becomes one space and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar end : {QChar(u'\r'), QChar(u'\n'), QChar(0x2028), QChar(0x2029), QChar(0x0085)})
        line.replace(end, QLatin1Char(' '));
    // Trimmed after the replacement, so line breaks at either end vanish too and do not count
    // towards the length.
    line = line.trimmed();
    if (line.size() >= 26)
        line = line.left(21) + QStringLiteral("...");
    return line;
}

// Without an asset the title is plain "Notes". The four organizer kinds use the asset's own title
// in full; any other asset is treated as a figure's, and its text is shortened.
QString NotesInspectorController::notesWindowTitle(const TXAsset* asset, const QString& figureText)
{
    using platform::localizedFormat;
    if (!asset)
        return platform::localizedString("Notes");
    if (asset->isTypeOfOrganizerIdeaSpace())
        return localizedFormat("Notes for Idea Space \"%@\"", {asset->title()});
    if (asset->isTypeOfOrganizerFolder())
        return localizedFormat("Notes for Folder \"%@\"", {asset->title()});
    if (asset->isTypeOfOrganizerDocument())
        return localizedFormat("Notes for Organizer Document \"%@\"", {asset->title()});
    if (asset->isTypeOfOrganizerSection())
        return localizedFormat("Notes for Section \"%@\"", {asset->title()});
    return figureNotesWindowTitle(figureText);
}

QString NotesInspectorController::figureNotesWindowTitle(const QString& figureText)
{
    const QString text = shortenedFigureText(figureText);
    // Text made only of spaces or line breaks is empty after shortening and gets the title without
    // a name.
    if (text.isEmpty())
        return platform::localizedString("Figure Notes");
    return platform::localizedFormat("Notes for Figure \"%@\"", {text});
}

// Registers a factory under the same name the constructor passes to its base class; the function
// has to be called before the module can be made by that name.
void registerNotesInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("NotesInspectorController"),
                                 [] { return new NotesInspectorController; });
}

} // namespace inspector
