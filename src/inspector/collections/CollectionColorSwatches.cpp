/*
 * Turns the stored swatches into a pull-down menu, and adds, removes and saves swatches through
 * panels, alerts and file drops. Swatch maps come from colorSwatchManager(); fillColorSwatches()
 * hangs them on menu items, from which takeColorSwatchFrom() later reads the colours back. Files
 * picked in the panel and files dropped on the popover's view both end in
 * importColorSwatchFromFile(), but they report failures differently. Drops pass through an event
 * filter on the view, which asks canAcceptDrop() while the drag moves and performDragOperation()
 * when it lands. The menus and the view must exist before these steps do anything, so several
 * methods return quietly without them.
 */
#include "inspector/collections/CollectionColorsSection.h"

#include "inspector/InspectorPopoverController.h"

#include "hvcore/Alerts.h"
#include "hvcore/ColorStrings.h"
#include "platform/Alert.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/swatches/TXColorSwatchManager.h"

#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPair>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

namespace inspector {

namespace {

constexpr int kSwatchCellSide = 12;
constexpr int kSwatchCellCount = 5;
// Five cells of 12 with a gap of 1 start at 0, 13, 26, 39 and 52. The last one ends at column 63,
// so column 64 stays transparent.
constexpr int kSwatchImageWidth = 65;

// Both are written without the dot, because canAcceptDrop() compares them with
// QFileInfo::suffix(), which returns just the part after the last dot.
const QString kExchangeExtension = QStringLiteral("ase");
const QString kSwatchTextExtension = QStringLiteral("tavloColorSwatch");

// Unreadable strings are dropped and the later colours move up: three strings with a bad second
// one give two colours, and the icon then shows three white cells at its end.
QList<QColor> colorsOfSwatch(const QVariantMap& swatch)
{
    QList<QColor> colors;
    for (const QString& string : swatch.value(tavlocore::kTXColorSwatchColorStringsKey).toStringList()) {
        const QColor color = hvcore::colorForString(string);
        if (color.isValid())
            colors.append(color);
    }
    return colors;
}

// The popover's view takes file drags for its colour section.
class ColorSwatchDropTarget : public QObject {
public:
    // The view is the QObject parent, so it owns the filter and deletes it. The section does not
    // need to remove it.
    ColorSwatchDropTarget(CollectionColorsSection* section, QWidget* view)
        : QObject(view)
        , m_section(section)
    {
    }

protected:
    // Returning true ends the event here, for refused drags too, so the view's own drag handlers
    // do not see them.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only drags touch the controller: other events still come while it is torn down.
        const QEvent::Type type = event->type();
        if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || !m_section)
            return QObject::eventFilter(watched, event);
        switch (type) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so this one cast fits both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (m_section->canAcceptDrop(drag->mimeData())) {
                // The action is forced to copy before accepting. The drag source might propose a
                // move, and would then be free to delete its own files after the drop.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // True here means that at least one file was imported, so a drop whose files all fail
            // is reported back to the source as refused.
            if (m_section->performDragOperation(drop->mimeData())) {
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // Turns null by itself if the section is destroyed before the view that owns this filter.
    QPointer<CollectionColorsSection> m_section;
};

} // namespace

// Gives an empty QUrl unless the stored text is a valid https address with a host. Callers need
// just isEmpty() to decide, and the menu validation and the browse actions share this test, so
// they agree.
QUrl colorSiteURLOfDefault(const char* key)
{
    // Trimming comes first because strict parsing does not forgive stray blanks around the
    // address.
    const QUrl url(platform::UserDefaults::standardUserDefaults().stringForKey(QLatin1String(key)).trimmed(),
                   QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return {};
    return url;
}

// Draws the first five colours as a strip for menu icons. Further colours are not shown, and a
// missing or invalid one leaves a white cell, so the strip keeps its size for any list, even an
// empty one.
QImage CollectionColorsSection::imageForColors(const QList<QColor>& colors)
{
    QImage image(kSwatchImageWidth, kSwatchCellSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int index = 0; index < kSwatchCellCount; ++index) {
        const QRect cell(index * (kSwatchCellSide + 1), 0, kSwatchCellSide, kSwatchCellSide);
        // The size test must stay in front of at(), which asserts on an index past the end. With
        // two colours, cells 2 to 4 take the white branch.
        painter.fillRect(cell, index < colors.size() && colors.at(index).isValid() ? colors.at(index)
                                                                                    : QColor(Qt::white));
        // The frame lies on the cell's outermost pixels.
        painter.setPen(QPen(QColor(Qt::gray), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inwards puts a pen of width 1 inside the cell: for the first cell the lines
        // run at 0.5 and 11.5, covering pixels 0 and 11. Without it the frame would straddle the
        // cell's edge.
        painter.drawRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return image;
}

// Rebuilds the whole pull-down from the manager's current swatches. It can be called again at any
// time, since it starts by clearing the menu, and it does nothing until makePage() has created the
// menu.
void CollectionColorsSection::fillColorSwatches()
{
    if (!m_colorSwatchesMenu)
        return;
    QMenu* menu = m_colorSwatchesMenu;
    menu->clear();
    const QString title = platform::localizedString("Choose a color palette...");
    // Tag -1 together with an empty action is how validateMenuItem() recognises this title item.
    platform::MenuItem* titleItem = platform::addItemWithTitleTag(menu, title, -1);
    // A pull-down shows its first item as the button's title only.
    titleItem->setHidden(true);
    if (m_colorSwatchesPopUp)
        m_colorSwatchesPopUp->setText(title);
    const QList<tavlocore::TXRepositoryColorSwatches> byRepository = colorSwatchManager().colorSwatchesByRepository();
    for (const tavlocore::TXRepositoryColorSwatches& repository : byRepository) {
        QMenu* into = menu;
        // With a single repository its swatches go straight into the pull-down. From two on, each
        // gets a submenu under its title.
        if (byRepository.size() >= 2) {
            auto* holder = new platform::MenuItem(menu);
            holder->setTitle(colorSwatchRepositories().titleForRepository(repository.repository));
            into = new QMenu(menu);
            holder->setSubmenu(into);
            menu->addAction(holder);
        }
        for (const QVariantMap& swatch : repository.swatches) {
            // The item carries the repository's name and the entire swatch map.
            // takeColorSwatchFrom() tests for exactly this pair type, so a change here must be
            // made there too.
            platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
                into, swatch.value(tavlocore::kTXColorSwatchNameKey).toString(),
                QStringLiteral("takeColorSwatchFrom:"), m_popover.data(),
                QVariant::fromValue(QPair<QString, QVariantMap>(repository.repository, swatch)));
            const QImage image = imageForColors(colorsOfSwatch(swatch));
            if (!image.isNull())
                item->setIcon(QIcon(QPixmap::fromImage(image)));
        }
    }
}

void CollectionColorsSection::showColorSwatchesActionMenu(QObject*)
{
    if (!m_colorSwatchesActionMenu || !m_colorSwatchesActionButton)
        return;
    QPushButton* button = m_colorSwatchesActionButton;
    // The point (0, height) is the button's lower left corner, so the menu opens right below it.
    // popup() returns at once and does not wait for a choice.
    m_colorSwatchesActionMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// The popover closes only when told to, so it stays up under the panels and
// alerts below without its behaviour being changed.
void CollectionColorsSection::importColorSwatch(QObject*)
{
    // Shared ownership lets the callback below keep the panel alive after this method has
    // returned, and it reads the chosen URLs from it there.
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(true);
    panel->setPrompt(platform::localizedString("Import Color Swatch"));
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The home folder stands in when the desktop path is empty or is not an existing folder.
    panel->setDirectoryURL(
        QUrl::fromLocalFile(!desktop.isEmpty() && QFileInfo(desktop).isDir() ? desktop : QDir::homePath()));
    panel->setAllowedFileTypes({kExchangeExtension, kSwatchTextExtension});
    if (!m_popover)
        return;
    // The sheet hangs on the project's window where there is one, otherwise on the window that
    // holds the popover's view.
    QWidget* window = m_popover->projectController() ? m_popover->projectController()->window() : nullptr;
    if (!window)
        window = m_popover->view()->window();
    // The callback runs when the sheet ends, and the section may be gone by then. The QPointer is
    // null in that case and the result is dropped.
    QPointer<CollectionColorsSection> self(this);
    panel->beginSheetModalForWindow(window, [self, panel](int result) {
        if (!self || result != platform::ModalResponseOK)
            return;
        for (const QUrl& url : panel->URLs()) {
            QString problem;
            // A file that fails does not stop the ones after it. Its detailed problem goes to the
            // log, while the user gets a general alert for that file.
            if (!self->colorSwatchManager().importColorSwatchFromFile(url.toLocalFile(), &problem)) {
                platform::logLine(QStringLiteral("Swatches"), problem);
                hvcore::HVRunWarningAlert(platform::localizedString("Import Error"),
                                          platform::localizedString("Unable to import color swatch."));
            }
        }
    });
}

// Expects an entry of the submenu that validateMenuItem() fills, whose represented object is the
// swatch's name. Any other sender yields an empty name and is ignored before a question is asked.
void CollectionColorsSection::removeColorSwatch(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString name = item ? item->representedObject().toString() : QString();
    if (name.isEmpty())
        return;
    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Remove Color Swatch"));
    alert.setInformativeText(platform::localizedFormat(
        "Are you sure you want to remove the \"%@\" color swatch? You cannot undo this operation.", {name}));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    const int remove = alert.addButtonWithTitle(platform::localizedString("Remove"));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    alert.setButtonHasDestructiveAction(remove, true);
    // Compared with the value addButtonWithTitle() gave for Remove, so every other way out of the
    // alert leaves the swatch alone.
    if (alert.runModal() != remove)
        return;
    QString problem;
    // A removal that fails without a problem text passes silently. The menu is not refilled here;
    // that is left to the observer registered in setup().
    if (!colorSwatchManager().removeColorSwatchWithName(name, &problem) && !problem.isEmpty())
        hvcore::HVRunWarningAlert(platform::localizedString("Remove Color Swatch"), problem);
}

void CollectionColorsSection::saveColorPalette(QObject*)
{
    updatePaletteSaveButtonState();
    if (!m_paletteColorWell)
        return;
    // The palette is worked out before the name is asked for, so a clear or unusable base colour
    // never opens the alert.
    const std::optional<QList<QColor>> palette = paletteColorsForBaseColor(m_paletteColorWell->color());
    if (!palette)
        return;
    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Save Color Palette"));
    alert.setInformativeText(platform::localizedString("What would you like to name this color palette?"));
    const int save = alert.addButtonWithTitle(platform::localizedString("Save"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(save, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("colorPaletteNameField"));
    field->setFixedSize(200, 24);
    alert.setAccessoryView(field);
    if (alert.runModal() != save)
        return;
    const QString trimmed = field->text().trimmed();
    // A name of nothing but blanks, such as three spaces, is saved as the localized "Untitled".
    const QString name = trimmed.isEmpty() ? platform::localizedString("Untitled") : trimmed;
    QString problem;
    if (!colorSwatchManager().saveColorSwatchWithNameColors(name, *palette, &problem))
        hvcore::HVRunWarningAlert(platform::localizedString("Save Color Palette"), problem);
    // The refill does not wait for the manager's notification, and it happens after a failed save
    // as well.
    fillColorSwatches();
}

void CollectionColorsSection::browseToCOLOURlovers(QObject*)
{
    const QUrl url = colorSiteURLOfDefault(kColorPaletteSiteURLDefault);
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

void CollectionColorsSection::browseToKuler(QObject*)
{
    const QUrl url = colorSiteURLOfDefault(kColorThemeSiteURLDefault);
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

// All or nothing: one remote URL or one other extension refuses the whole drag, so a.ase together
// with b.png is turned away. An empty URL list is refused too, as the loop alone would let it
// through.
bool CollectionColorsSection::canAcceptDrop(const QMimeData* data) const
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        return false;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            return false;
        const QString extension = QFileInfo(url.toLocalFile()).suffix();
        if (extension != kExchangeExtension && extension != kSwatchTextExtension)
            return false;
    }
    return true;
}

// Checks the data again and does not rely on the answers given while dragging. With three files of
// which two import, the result is 2 > 0, so the drop is accepted.
bool CollectionColorsSection::performDragOperation(const QMimeData* data)
{
    if (!canAcceptDrop(data))
        return false;
    QStringList paths;
    for (const QUrl& url : data->urls())
        paths.append(url.toLocalFile());
    return importDroppedColorSwatchFiles(paths) > 0;
}

// Imports at once and returns the number of successes, but leaves all alerts for later. With three
// files and one failure it returns 2 and then shows one error alert and no success alert.
int CollectionColorsSection::importDroppedColorSwatchFiles(const QStringList& paths)
{
    int imported = 0;
    int failed = 0;
    for (const QString& path : paths) {
        QString problem;
        if (colorSwatchManager().importColorSwatchFromFile(path, &problem)) {
            ++imported;
        } else {
            ++failed;
            platform::logLine(QStringLiteral("Swatches"), problem);
        }
    }
    // Not within the drop: the dragging program waits for its answer.
    QTimer::singleShot(0, this, [failed] {
        // The count is captured by value because the local variable is gone when the timer fires.
        // Having this object as the timer's context means that nothing runs once the section is
        // destroyed.
        for (int index = 0; index < failed; ++index)
            hvcore::HVRunWarningAlert(
                platform::localizedString("Import Error"),
                platform::localizedString("Unable to import color swatch. Tavlo accepts either an RGB or CMYK Adobe "
                                          "Swatch Exchange (.ase) file, or a Tavlo Color Swatch (.tavloColorSwatch) "
                                          "file with a carriage-return delimited list of hex color values."));
        if (failed == 0)
            hvcore::HVRunInformationalAlert(
                platform::localizedString("Import Successful"),
                platform::localizedString("The import of the color swatches was successful."));
    });
    return imported;
}

// Called from a timer in setup() and again from each refresh(), so it must be repeatable:
// m_dropTarget keeps a second filter, and with it a second import of the same drop, from being
// added.
void CollectionColorsSection::installDropTarget()
{
    if (m_dropTarget || !m_popover || !m_popover->isViewLoaded())
        return;
    QWidget* shown = m_popover->view();
    // Qt sends drag events just to widgets that accept drops, so the filter would see none without
    // this.
    shown->setAcceptDrops(true);
    shown->installEventFilter(new ColorSwatchDropTarget(this, shown));
    m_dropTarget = shown;
}

} // namespace inspector
