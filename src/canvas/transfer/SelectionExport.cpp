/*
 * Reads the selection from the view, renders it through the drawing and works out the pixel width,
 * file extension and suggested name that go with it. Rendering and width capping are separate
 * steps, so a caller that wants the bitmap at full size leaves the second out. Settings are looked
 * up in the user defaults at each call and nothing is cached here, so a changed setting takes
 * effect with the next command.
 */
#include "canvas/transfer/SelectionExport.h"

#include "canvas/CanvasHost.h"
#include "canvas/IdeaSpaceView.h"

#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <cmath>

namespace canvas {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QString trimmedOfSpacesAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    // For text made of blanks alone this loop carries begin up to end, and the second one then
    // stops at once, leaving an empty string.
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

ExportedSelection exportedSelectionOfView(const IdeaSpaceView& view)
{
    return {view.selectedFiguresBackToFront(), view.selectedScribbleRect()};
}

QImage bitmapOfSelection(const IdeaSpaceView& view, const tavlocore::TXFigureList& figures, const QRectF& rect,
                         bool transparent)
{
    const auto drawing = view.drawing();
    if (!drawing)
        return {};
    // If the drawing's bytes are empty or cannot be read as TIFF, loading fails and the image
    // stays null, so callers must expect a null result.
    QImage image;
    image.loadFromData(drawing->exportTIFFWithFiguresWithRectTransparent(figures, rect, transparent), "TIFF");
    return image;
}

QImage imageCappedToMaximumExportWidth(const QImage& image)
{
    const double maximumWidth = defaults().doubleForKey(tavlocore::kTXPreferencesExportAsImageMaxWidth);
    if (image.isNull() || maximumWidth == -1.0 || maximumWidth <= 0 || image.width() <= maximumWidth)
        return image;
    // The width scaled is the maximum itself; taken as width × (maximum /
    // width) its rounding error would make one image in twenty a pixel wider.
    const int width = int(std::ceil(maximumWidth));
    // Rounded up so that a very flat image keeps a row of pixels: 2000 × 1 under a limit of 800
    // gives 0.4, hence a height of 1.
    const int height = int(std::ceil(image.height() * maximumWidth / image.width()));
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString jpegExportExtension()
{
    return hvcore::fileSafe(defaults().stringForKeyWithDefault(QStringLiteral("JPEG Extension"), QStringLiteral("jpeg")));
}

QString defaultExportFileNameForSelection(const IdeaSpaceView& view)
{
    const tavlocore::TXFigureList figures = view.selectedFigures();
    if (figures.size() != 1 || !dynamic_cast<const tavlocore::TXAssetFigure*>(figures.front().get()))
        return {};
    QString firstLine = figures.front()->activeProcessedPlainText().section(QLatin1Char('\n'), 0, 0);
    const auto maximumLength = qsizetype(defaults().unsignedForKeyWithDefault(QStringLiteral("Export Name Max Length"), 40));
    // Cutting comes before trimming so that a space left at the cut goes too: with a limit of 6,
    // "Notes from May" becomes "Notes " and then "Notes".
    if (firstLine.size() > maximumLength)
        firstLine.truncate(maximumLength);
    return trimmedOfSpacesAndTabs(firstLine);
}

void rememberRecentShareOfView(IdeaSpaceView& view, const QString& selector, const char* title,
                               const QString& allowingDefaultsKey)
{
    if (!view.host() || !defaults().boolForKeyWithDefault(allowingDefaultsKey, true))
        return;
    view.host()->rememberLastSharingInfo(
        {{QStringLiteral("selector"), selector}, {QStringLiteral("title"), platform::localizedString(title)}});
}

} // namespace canvas
