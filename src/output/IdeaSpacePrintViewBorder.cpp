/*
 * Draws the header and footer of a printed idea space page as text placed against the sheet's
 * margins. The wording comes from format strings in the user defaults, filled with values gathered
 * from the project, the containers around the current idea space and its page range. Font size and
 * sheet size are divided by the job's scaling so that the text keeps its size on paper, and the
 * text is turned along with a turned page. The current asset, page range, paper size and scaling
 * are read from members, so they must already describe the page being drawn.
 */
#include "output/IdeaSpacePrintView.h"
#include "output/PrintPageBorder.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/PathHelpers.h"

#include "platform/UserDefaults.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTransform>

namespace output {

using tavlocore::TXAssetPointer;
using tavlocore::TXOrganizerItemManager;

namespace {

QString titleOf(const TXAssetPointer& asset)
{
    return asset ? asset->title() : QString();
}

// The outermost container above `start`, following `containing`; none
// when `start` itself has no container.
template<typename Containing>
TXAssetPointer rootContainer(const TXAssetPointer& start, Containing containing)
{
    if (!start)
        return nullptr;
    // The first container is looked up outside the loop so that an outermost `start` gives nothing
    // rather than itself. With A in B in C, starting at A gives C and starting at C gives none.
    // The loop ends only at an item without a container, so containment must not run in a circle.
    TXAssetPointer found = containing(start);
    if (!found)
        return nullptr;
    for (TXAssetPointer next = containing(found); next; next = containing(next))
        found = next;
    return found;
}

// The text with its lower left corner at `origin`, in a system with y
// counting upward from the sheet's lower edge and turned by `turn` degrees.
void drawUpwardText(QPainter& painter, const QString& text, const QFont& font, const QSizeF& textSize,
                    const QPointF& origin, double sheetHeight, double turn)
{
    // QTransform::scale acts before the translation already set, so the text is flipped first: its
    // top edge lands at origin.y plus its height, its bottom edge at origin.y. With origin y 20,
    // height 12, sheet height 800 and no turn, `upward` then puts the text between 768 and 780
    // from the top.
    QTransform local = QTransform::fromTranslate(origin.x(), origin.y() + textSize.height());
    local.scale(1, -1);
    QTransform turned;
    turned.rotate(turn);
    const QTransform upward(1, 0, 0, -1, 0, sheetHeight);
    painter.save();
    // The product applies from left to right: place the text, turn it about the system's corner,
    // then go back to y counting downward. Passing true combines this with the transform the
    // painter already has instead of replacing it.
    painter.setTransform(local * turned * upward, true);
    painter.setFont(font);
    painter.drawText(QRectF(QPointF(0, 0), textSize), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    painter.restore();
}

// The user's font at the size on paper, in the painter's units.
QFont borderFont(const QPainter& painter, double points, bool bold)
{
    QFont font = QGuiApplication::font();
    // Qt turns a point size into device units by multiplying with dpi / 72, which is divided out
    // here beforehand. On a 96 dpi device 10 becomes 7.5 points, which come out as 10 units again.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    font.setPointSizeF(points * 72.0 / (dpi > 0 ? dpi : 72.0));
    font.setBold(bold);
    return font;
}

} // namespace

void IdeaSpacePrintView::drawPageBorderWithSize(QPainter& painter, const QSizeF& size)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (!defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintHeaderFooter))
        return;
    const std::shared_ptr<tavlocore::TXBaseDrawing> shown = drawing();
    const TXAssetPointer asset = m_currentAsset;
    if (!shown || !asset)
        return;
    const platform::PrintInfo info = currentPrintInfo();
    const double s = m_userSpecifiedScaling;
    const double rotation = shown->rotationInDegreesForPrintingOrientation(info.orientation);
    const bool autoRotated = isPageAutoRotated(PrintLayoutSettings::fromUserDefaults(), s, shown->orientation(),
                                               printBoundsForDrawing(*shown), m_paperSize);
    // A scale below 1 makes the sheet larger in drawing units: at 0.5, a sheet of 600 by 800
    // measures 1200 by 1600, and the header's 10 points become a font of 20.
    QSizeF border = size;
    if (s != 1.0)
        border = QSizeF(border.width() / s, border.height() / s);
    const bool upright = rotation == 0 && !autoRotated;
    // The drawing's own rotation takes precedence over the automatic quarter turn. The angles are
    // negative because the text is turned while y counts upward, where the sense of rotation is
    // the reverse of the painter's.
    const double turn = upright ? 0.0 : (rotation != 0 ? -rotation : -90.0);

    // The page's values.
    PageBorderValues values;
    const auto project = shown->project();
    TXOrganizerItemManager* manager = project ? project->organizerItemManager() : nullptr;
    const TXAssetPointer section = manager ? manager->sectionContainingOrganizerAsset(asset) : nullptr;
    const TXAssetPointer folder = manager ? manager->folderContainingOrganizerAsset(asset) : nullptr;
    if (manager) {
        // A section or folder that is itself outermost leaves its root title empty, since
        // rootContainer then finds nothing.
        values.rootSectionTitle = titleOf(rootContainer(
            section, [manager](const TXAssetPointer& a) { return manager->sectionContainingOrganizerAsset(a); }));
        values.rootFolderTitle = titleOf(rootContainer(
            folder, [manager](const TXAssetPointer& a) { return manager->folderContainingOrganizerAsset(a); }));
        const tavlocore::TXAssetList listed = manager->publicDrawingAssetsUnderParentAssetWithoutRestriction(
            section, quint32(activePermissibleRestriction()));
        values.ideaSpaceCount = listed.size();
        // Matching goes by uuid, and the number counts from 1. An idea space the restriction keeps
        // out of the list leaves ideaSpaceNumber at its initial value, while the count still
        // covers the listed ones.
        for (qsizetype i = 0; i < listed.size(); ++i) {
            if (listed.at(i) && listed.at(i)->uuid() == asset->uuid()) {
                values.ideaSpaceNumber = i + 1;
                break;
            }
        }
    }
    if (project) {
        values.projectTitle = hvcore::fileNameOnly(project->locationURL());
        values.projectFilePath = hvcore::friendlyPath(project->location());
        if (tavlocore::TXCustomVariableManager* variables = project->customVariableManager())
            values.customVariables = variables->customVariablesDictionaryWithScope(0);
    }
    values.sectionTitle = titleOf(section);
    values.folderTitle = titleOf(folder);
    values.ideaSpaceTitle = asset->title();
    values.journalSubtitle = asset->journalCustomTitle();
    values.pageCount = qint64(m_currentPageRangeInfo.length);
    // Sheet values are filled only when the idea space spreads over two or more pages; a single
    // page leaves both at their initial values.
    if (m_currentPageRangeInfo.length >= 2) {
        values.sheetNumber = qint64(m_currentPageWithinIdeaspace);
        values.numberOfSheets = qint64(m_currentPageRangeInfo.length);
    }
    values.sheetInfoFormat =
        defaults.stringForKey(tavlocore::kTXPreferencesIdeaspacePrintIdeaSpaceNumberWithSheetInfoFormat);

    // The margins are the sheet's, in points, whatever the scale.
    const PageBorderMargins margins{info.topMargin, info.bottomMargin, info.leftMargin, info.rightMargin};
    const auto drawBorderText = [&](const QString& text, const QFont& font, bool header) {
        if (text.isEmpty())
            return;
        // Measuring against the painter's device uses the same dpi the font was sized for, so the
        // origin computed from this size fits the text as drawn.
        const QFontMetricsF metrics(font, painter.device());
        const QSizeF textSize = metrics.size(0, text);
        const QPointF origin = header ? headerOrigin(border, textSize, margins, upright)
                                      : footerOrigin(border, textSize, margins, upright);
        drawUpwardText(painter, text, font, textSize, origin, border.height(), turn);
    };
    drawBorderText(headerTextForFormat(defaults.stringForKey(tavlocore::kTXPreferencesIdeaspacePrintHeaderFormat), values),
                   borderFont(painter, 10.0 / s, true), true);
    drawBorderText(footerTextForFormat(defaults.stringForKey(tavlocore::kTXPreferencesIdeaspacePrintFooterFormat), values),
                   borderFont(painter, 9.0 / s, false), false);
}

} // namespace output
