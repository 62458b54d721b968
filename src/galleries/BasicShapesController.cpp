/*
 * Builds a gallery page of text, line and shape samples and inserts the chosen figures into the
 * active canvas. willShow creates the items on its first call and restores the zoom and the
 * selection after that. An item pairs a figure to insert with an image drawn from a separate blue
 * sample, and the samples live in a drawing of a private in-memory project. Grid rows are indexes
 * into m_shapeDataItems, which is why the callbacks check the path against that list. Inserting
 * and dragging both pack figures as a figure archive, so the canvas receives them in the same
 * form.
 */
#include "galleries/BasicShapesController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "controls/ImageView.h"
#include "controls/lists/CollectionViewItem.h"
#include "controls/lists/HVCollectionView.h"
#include "controls/text/HVSlider.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXShapeShifter.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace galleries {

namespace {

const QString kTitledItemIdentifier = QStringLiteral("CollectionViewTitledItem");
// The samples are drawn in the system's control blue, the inserted figures in their own colours.
const QColor kSampleBlue(0x00, 0x7A, 0xFF);
const QSizeF kDefaultItemSize(132, 100);

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Puts the fragment in place of “%@” in the template. “Shape” gives the key shared by the shapes,
// and a shifter's internal name gives the key of that one shape.
QString specificStyleKey(const QString& fragment)
{
    return QString(tavlocore::kTXPreferencesFigureAttributesTemplate).replace(QLatin1String("%@"), fragment);
}

// Keys and values joined by the font attribute separator.
QVariantMap styleFromString(const QString& styleString)
{
    // An empty string gives an empty map, which lineItem takes as a sign to leave the figure's
    // attributes alone.
    return styleString.isEmpty() ? QVariantMap() : hvcore::fontAttributesFromString(styleString);
}

// The list must alternate key, value, key, value, since styleFromString splits the string back
// into pairs.
QString joinedStyle(const QStringList& keysAndValues)
{
    return keysAndValues.join(QLatin1String(hvcore::kHVFontAttributesSeparator));
}

// Decorates the tail end only, with a filled winged tip. The string is built on the first call and
// then shared.
const QString& directionalLineStyle()
{
    static const QString style = joinedStyle({tavlocore::kTXStyleTailDecoration,
                                              tavlocore::TXLineDecoration::wingedDecoration(),
                                              tavlocore::kTXStyleTailDecorationFilled, QStringLiteral("1")});
    return style;
}

// The directional style with the same filled tip added at the head, so both ends carry one.
const QString& bidirectionalLineStyle()
{
    static const QString style = joinedStyle(
        {tavlocore::kTXStyleTailDecoration, tavlocore::TXLineDecoration::wingedDecoration(),
         tavlocore::kTXStyleTailDecorationFilled, QStringLiteral("1"), tavlocore::kTXStyleHeadDecoration,
         tavlocore::TXLineDecoration::wingedDecoration(), tavlocore::kTXStyleHeadDecorationFilled,
         QStringLiteral("1")});
    return style;
}

// A multipoint line gets one point between its ends, so it has the indexes 0, 1 and 2 that
// lineItem moves. The position given here is a mere start for the figure to insert, whose points
// are all moved afterwards.
std::shared_ptr<tavlocore::TXLineFigure> makeLine(bool multipoint)
{
    auto line = tavlocore::TXLineFigure::create();
    if (multipoint)
        line->insertMidpointAtRotatedPoint(QPointF(0.0, 0.0));
    return line;
}

// The shape the name selects as its "TX<name>Shifter" class; none for a name
// that selects none, class names included.
const tavlocore::TXShapeShifter* shapeShifterForName(const QString& name)
{
    // Without this test an empty name would ask for “TXShifter”. A name such as “Star” asks for
    // “TXStarShifter”.
    if (name.isEmpty())
        return nullptr;
    return tavlocore::TXShapeShifter::shapeShifterWithName(QStringLiteral("TX%1Shifter").arg(name));
}

// A text figure in the outline of the shape, with the look saved for
// shapes and then for that very shape.
std::shared_ptr<tavlocore::TXTextFigure> makeShape(const tavlocore::TXShapeShifter& shifter)
{
    // The order matters. The default style is applied under the key for shapes first, then the
    // shifter is set, and then the style is applied again under the shape's own key, so that the
    // more specific look comes last.
    auto figure = tavlocore::TXTextFigure::create();
    figure->setKeyForSpecificStyleDisplayableKey(specificStyleKey(QStringLiteral("Shape")), QString());
    figure->setupWithDefaultStyle();
    figure->setShapeShifterName(shifter.internalName());
    // Can be read only after the shifter name is set. If the figure has no shifter of its own, the
    // display name comes from the one passed in.
    const tavlocore::TXShapeShifter* own = figure->shapeShifter();
    figure->setKeyForSpecificStyleDisplayableKey(specificStyleKey(shifter.internalName()),
                                                 own ? own->displayableName() : shifter.displayableName());
    figure->setupWithDefaultStyle();
    return figure;
}

} // namespace

BasicShapesController::BasicShapesController(project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent)
    : EmbeddedGalleryController(delegate, parent)
{
}

BasicShapesController::~BasicShapesController()
{
    // The grid is a child of the page and is destroyed with it. Cut off first, it cannot call back
    // into a controller that is already being torn down.
    if (controls::HVCollectionView* grid = m_collectionView) {
        grid->setDelegate(nullptr);
        grid->setDataSource(nullptr);
    }
    // The host's layout only lends the view its place; it goes with the page.
    delete m_view.data();
}

BasicShapesController* BasicShapesController::embeddedGalleryControllerWithDelegate(
    project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent)
{
    return new BasicShapesController(delegate, parent);
}

// Takes the setting as a list or as text with commas; a value of another type, an unset one
// included, selects the built-in shapes. An empty list is a valid choice and gives no shapes at
// all.
QStringList BasicShapesController::shapeNamesForSetting(const QVariant& value)
{
    QStringList names;
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList entries = value.toList();
        // The limit counts the entries looked at, so entries that are not strings use it up as
        // well although they add no name.
        const qsizetype count = std::min<qsizetype>(entries.size(), kMaximumShapeNames);
        for (qsizetype i = 0; i < count; ++i)
            if (entries.at(i).typeId() == QMetaType::QString)
                names.append(entries.at(i).toString());
        return names;
    }
    case QMetaType::QString: {
        // Split no further than the names that are read.
        const QString text = value.toString();
        // For “A,B” the first pass finds the comma at 1, adds “A” and sets from to 2; the second
        // finds none, adds the rest, “B”, and stops. Empty text gives one empty name, which
        // shapeItem later turns into no item.
        qsizetype from = 0;
        while (names.size() < kMaximumShapeNames) {
            const qsizetype comma = text.indexOf(QLatin1Char(','), from);
            names.append(text.mid(from, comma < 0 ? -1 : comma - from));
            if (comma < 0)
                break;
            from = comma + 1;
        }
        return names;
    }
    default:
        return tavlocore::TXShapeShifter::builtInShapeNames();
    }
}

// Builds the page on the first call and hands out the same one afterwards. The page is created
// without a parent, so the destructor deletes it.
QWidget* BasicShapesController::view()
{
    if (m_view)
        return m_view;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("basicShapesView"));
    page->setMinimumSize(380, 280);
    page->resize(480, 360);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* grid = new controls::HVCollectionView(page);
    grid->setObjectName(QStringLiteral("basicShapesCollectionView"));
    grid->registerItemFactoryForIdentifier([] { return new controls::CollectionViewTitledItem; },
                                           kTitledItemIdentifier);
    grid->setDefaultItemSize(kDefaultItemSize);
    grid->collectionViewLayout()->setItemSize(kDefaultItemSize);
    grid->collectionViewLayout()->setMinimumInteritemSpacing(8);
    grid->collectionViewLayout()->setMinimumLineSpacing(8);
    grid->collectionViewLayout()->setSectionInset(QMarginsF(10, 10, 10, 10));
    // restoreSettings reads this range back from the grid to limit a stored zoom.
    grid->setMinZoomFactor(0.5);
    grid->setMaxZoomFactor(2.0);
    grid->setSupportsZooming(true);
    grid->setSelectable(true);
    grid->setAllowsEmptySelection(true);
    // Several figures can be inserted in one go, as choose walks through the whole selection.
    grid->setAllowsMultipleSelection(true);
    grid->setAttribute(Qt::WA_StyledBackground);
    grid->installClickGestureRecognizers();
    grid->setDelegate(this);
    grid->setDataSource(this);
    layout->addWidget(grid);
    m_collectionView = grid;
    m_view = page;
    return page;
}

void BasicShapesController::setupUI()
{
    // The page has to exist before the slider is attached, since view sets m_collectionView. A
    // host without a slider is fine.
    view();
    if (project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate())
        if (controls::HVSlider* slider = host->zoomSlider(); slider && m_collectionView)
            m_collectionView->setZoomSlider(slider);
}

void BasicShapesController::willShow()
{
    view();
    // The items are made once per controller, and the grid is reloaded here only when they are
    // new. restoreSettings comes last because it selects the first item, which must be in the list
    // by then.
    if (!m_loaded) {
        loadShapeDataItems();
        if (m_collectionView)
            m_collectionView->reloadData();
    }
    restoreSettings();
}

// The items are kept, so a later willShow goes straight to restoring the settings.
void BasicShapesController::willClose()
{
    saveSettings();
    if (m_collectionView)
        m_collectionView->reloadData();
}

// The items

void BasicShapesController::loadShapeDataItems()
{
    if (m_loaded)
        return;
    // Set before the items are built, so a repeated call returns at once and does not append a
    // second set.
    m_loaded = true;
    // Nothing the page does reaches the observers of an open project.
    m_project = tavlocore::TXProject::projectInMemory();
    // Has to be ready before the first item is built, because addSampleFigure puts figures on its
    // top layer. With no undo manager, adding samples records no undo steps.
    m_drawing = tavlocore::TXBaseDrawing::createWithDefaultLayer();
    m_drawing->setUndoManager(nullptr);
    m_drawing->setContext(m_project);

    m_shapeDataItems.clear();
    // Six fixed items come first and the shapes follow, so the first shape has index 6. Index 0,
    // the plain text, is the one restoreSettings selects.
    m_shapeDataItems.append(textItem(platform::localizedString("Text"), false));
    m_shapeDataItems.append(textItem(platform::localizedString("Bordered Text"), true));
    m_shapeDataItems.append(lineItem(platform::localizedString("Simple Line"), QString(), false));
    m_shapeDataItems.append(lineItem(platform::localizedString("Directional Line"), directionalLineStyle(), false));
    m_shapeDataItems.append(
        lineItem(platform::localizedString("Bidirectional Line"), bidirectionalLineStyle(), false));
    m_shapeDataItems.append(lineItem(platform::localizedString("Multipoint Line"), QString(), true));
    // A name that selects no shape gives a null item and is left out, so m_shapeDataItems holds no
    // null pointers and the callbacks can use an entry without testing it.
    for (const QString& name : shapeNamesForSetting(defaults().objectForKey(kShapesKey)))
        if (BasicShapeImageDataItemPointer item = shapeItem(name))
            m_shapeDataItems.append(item);
}

// Does nothing when there is no drawing or top layer; the caller still holds the figure and can
// use it.
void BasicShapesController::addSampleFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
{
    if (const auto layer = m_drawing ? m_drawing->topLayer() : nullptr)
        layer->addFigure(figure);
}

BasicShapeImageDataItemPointer BasicShapesController::textItem(const QString& title, bool bordered)
{
    auto figure = tavlocore::TXTextFigure::create();
    addSampleFigure(figure);
    figure->setupWithDefaultStyle();
    // The default style has to be set before this, since the text takes its attributes from the
    // figure as they are now.
    figure->setActiveText(tavlocore::TXAttributedString(platform::localizedString("Text"),
                                                        figure->activeTextAttributes()));
    if (bordered)
        figure->setPenWidth(1.0);

    // The sample gets the same border as the figure, but in blue, and is never inserted itself.
    auto sample = tavlocore::TXTextFigure::create();
    sample->setupWithDefaultStyle();
    sample->setPenColor(kSampleBlue);
    if (bordered)
        sample->setPenWidth(1.0);
    addSampleFigure(sample);

    auto item = std::make_shared<BasicShapeImageDataItem>();
    item->uuid = figure->uuid();
    item->title = title;
    item->figure = figure;
    // The pen colour does not stand in for the text colour, so the blue for the letters is passed
    // as a style for this image.
    item->image = sample->imageForSampleWithStyle(
        QVariantMap{{tavlocore::kTXStyleTextColor, hvcore::stringForColor(kSampleBlue)}});
    return item;
}

// The style string may be empty for a plain line. The figure to insert receives the style as
// attributes, while the sample receives it only when its image is drawn.
BasicShapeImageDataItemPointer BasicShapesController::lineItem(const QString& title, const QString& styleString,
                                                               bool multipoint)
{
    const QVariantMap style = styleFromString(styleString);
    const std::shared_ptr<tavlocore::TXLineFigure> figure = makeLine(multipoint);
    if (multipoint) {
        // The middle point lies exactly halfway between the ends, (100 + 200) / 2 = 150 both ways,
        // so the inserted line starts out straight and bends once that point is moved.
        figure->movePointAtIndexToRotatedPoint(0, QPointF(100.0, 200.0));
        figure->movePointAtIndexToRotatedPoint(1, QPointF(150.0, 150.0));
        figure->movePointAtIndexToRotatedPoint(2, QPointF(200.0, 100.0));
    } else {
        figure->movePointAtIndexToRotatedPoint(0, QPointF(100.0, 200.0));
        figure->movePointAtIndexToRotatedPoint(1, QPointF(200.0, 100.0));
    }
    if (!style.isEmpty())
        figure->setAttributesWithStyle(style);

    const std::shared_ptr<tavlocore::TXLineFigure> sample = makeLine(multipoint);
    sample->setPenColor(kSampleBlue);
    addSampleFigure(sample);

    auto item = std::make_shared<BasicShapeImageDataItem>();
    item->uuid = figure->uuid();
    item->title = title;
    item->figure = figure;
    // Only the height is scaled and the width stays: 41 pixels become 49.2, rounded up to 50.
    // Multipoint images keep their size, and a null image has nothing to scale.
    QImage image = sample->imageForSampleWithStyle(style);
    // Straight lines get a little more room above and below.
    if (!multipoint && !image.isNull())
        image = image.scaled(image.width(), int(std::ceil(image.height() * 1.2)), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    item->image = image;
    return item;
}

// Returns null for an unknown name, which loadShapeDataItems skips. The item is identified by the
// shifter's internal name, unlike text and lines, which use the uuid of their figure.
BasicShapeImageDataItemPointer BasicShapesController::shapeItem(const QString& name)
{
    const tavlocore::TXShapeShifter* shifter = shapeShifterForName(name);
    if (!shifter)
        return nullptr;

    const std::shared_ptr<tavlocore::TXTextFigure> sample = makeShape(*shifter);
    sample->setPenColor(kSampleBlue);
    addSampleFigure(sample);

    const std::shared_ptr<tavlocore::TXTextFigure> figure = makeShape(*shifter);
    // The top left corner stays where the figure put it; only the size is fixed, so that each
    // shape goes in at 100 by 100.
    figure->setBounds(QRectF(figure->bounds().topLeft(), QSizeF(100.0, 100.0)));

    auto item = std::make_shared<BasicShapeImageDataItem>();
    item->uuid = shifter->internalName();
    item->title = shifter->displayableName();
    item->figure = figure;
    // A single space serves as the text, so the image shows the outline with no letters in it.
    item->image = sample->imageForSampleWithStyleWithText(sample->currentStyle(), QStringLiteral(" "));
    return item;
}

// Settings

void BasicShapesController::restoreSettings()
{
    platform::UserDefaults& settings = defaults();
    // Drops a zoom stored under the old key, without carrying its value over.
    if (settings.objectForKey(kObsoleteZoomKey).isValid())
        settings.removeObjectForKey(kObsoleteZoomKey);
    controls::HVCollectionView* grid = m_collectionView;
    if (!grid)
        return;
    // A stored zoom comes from outside: keep it within the grid's range.
    const double zoom = settings.doubleForKeyWithDefault(kZoomKey, 1.0);
    const double low = grid->minZoomFactor();
    // std::clamp requires that the upper bound is not below the lower one, which std::max ensures.
    const double high = std::max(low, grid->maxZoomFactor());
    // A stored 5.0 becomes 2.0 and 0.1 becomes 0.5. NaN would pass through std::clamp unchanged,
    // so values that are not finite fall back to 1.0.
    grid->setZoomFactor(std::isfinite(zoom) ? std::clamp(zoom, low, high) : 1.0);
    if (!m_shapeDataItems.isEmpty()) {
        // Selecting the first item lets Return insert something right away, given the focus set
        // below.
        const controls::IndexPathSet first{controls::IndexPath{0, 0}};
        grid->setSelectionIndexPaths(first);
        grid->scrollToItemsAtIndexPathsScrollPosition(first, controls::CollectionViewScrollPosition::CenteredVertically);
    }
    grid->setFocus(Qt::OtherFocusReason);
}

void BasicShapesController::saveSettings()
{
    controls::HVCollectionView* grid = m_collectionView;
    if (!grid)
        return;
    const double zoom = grid->zoomFactor();
    // The default is stored as no entry at all, since restoreSettings reads a missing key as 1.0.
    if (zoom == 1.0)
        defaults().removeObjectForKey(kZoomKey);
    else
        defaults().setFloatForKey(float(zoom), kZoomKey);
}

// Choosing

void BasicShapesController::choose(QObject*)
{
    // The zoom is saved first, so it is kept even when nothing is selected. In that case the
    // method returns further down and the window stays open.
    saveSettings();
    controls::HVCollectionView* grid = m_collectionView;
    if (!grid)
        return;
    tavlocore::TXFigureList figures;
    tavlocore::TXAssetList assets;
    for (const controls::IndexPath& path : grid->selectionIndexPaths()) {
        if (path.item < 0 || path.item >= m_shapeDataItems.size())
            continue;
        const BasicShapeImageDataItemPointer& item = m_shapeDataItems.at(path.item);
        if (!item->figure)
            continue;
        figures.push_back(item->figure);
        // An asset figure refers to an asset, which has to go into the package along with it.
        if (auto* assetFigure = dynamic_cast<tavlocore::TXAssetFigure*>(item->figure.get()))
            if (const auto asset = assetFigure->asset())
                assets.push_back(asset);
    }
    if (figures.empty())
        return;

    project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    project::ProjectController* controller = host ? host->projectController() : nullptr;
    const auto target = controller ? controller->project() : nullptr;
    auto* canvas = controller ? qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView()) : nullptr;
    // Without an open project or a fitting canvas nothing is inserted, yet the window is still
    // closed below.
    if (target && canvas) {
        // Packed for the project that receives the figures, whereas a drag packs for the private
        // project.
        const auto package =
            tavlocore::TXProjectPackage::packageForProjectContainingFiguresAssets(target, figures, assets);
        if (package) {
            canvas::FigureArchive archive;
            archive.takePackageContents(package->contents());
            auto contents = std::make_unique<QMimeData>();
            canvas::setPasteboardDataForType(*contents, canvas::FigureArchiveCodec::encode(archive),
                                             canvas::kFigureArchivePasteboardType);
            // A pasteboard of its own: the clipboard keeps what the user copied.
            const std::unique_ptr<platform::PrivatePasteboard> pasteboard =
                platform::PrivatePasteboard::pasteboardWithUniqueName();
            pasteboard->setContents(std::move(contents));
            // The figures enter through the canvas's own paste method, as an archive, so the
            // gallery does not touch the project's layers itself.
            canvas->pasteFigureArchiveFromPasteboard(pasteboard->contents());
            pasteboard->clearContents();
        }
    }
    if (host)
        host->closeWindow();
}

// The grid's source and delegate

int BasicShapesController::collectionViewNumberOfItemsInSection(controls::CollectionView* collectionView, int)
{
    // The section is ignored, as the items form a single list. A view other than this grid is told
    // 0.
    return collectionView == m_collectionView ? int(m_shapeDataItems.size()) : 0;
}

controls::CollectionViewItemBase* BasicShapesController::collectionViewItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* collectionView, const controls::IndexPath& path)
{
    if (collectionView != m_collectionView || path.item < 0 || path.item >= m_shapeDataItems.size())
        return nullptr;
    controls::CollectionViewItemBase* item =
        collectionView->makeItemWithIdentifierForIndexPath(kTitledItemIdentifier, path);
    // The variant holds a shared pointer, so the data stays alive as long as the grid item refers
    // to it.
    if (item)
        item->setRepresentedObject(QVariant::fromValue(m_shapeDataItems.at(path.item)));
    return item;
}

void BasicShapesController::collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* collectionView, controls::CollectionViewItemBase* item, const controls::IndexPath& path)
{
    if (collectionView != m_collectionView || !item || path.item < 0 || path.item >= m_shapeDataItems.size())
        return;
    const BasicShapeImageDataItemPointer& data = m_shapeDataItems.at(path.item);
    // The image view and the text field are optional in an item, so each is filled in only if
    // present.
    if (controls::ImageView* image = item->imageView())
        image->setImage(data->image);
    if (QLabel* field = item->textField()) {
        // Plain text keeps Qt from reading a title as markup, so “<b>” would appear as typed.
        field->setTextFormat(Qt::PlainText);
        // Replaces the horizontal alignment only; the vertical bits of the field are kept.
        field->setAlignment(Qt::AlignHCenter | (field->alignment() & Qt::AlignVertical_Mask));
        field->setText(data->title);
    }
}

void BasicShapesController::refreshChooseButton()
{
    project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    QAbstractButton* chooseButton = host ? host->chooseButton() : nullptr;
    if (!chooseButton || !m_collectionView)
        return;
    // Enabled for exactly one selected item: none or two and more disable the button.
    chooseButton->setEnabled(m_collectionView->selectionIndexPaths().size() == 1);
}

// The changed paths are not needed, because refreshChooseButton counts the whole selection anew.
void BasicShapesController::collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView* collectionView,
                                                                     const controls::IndexPathSet&)
{
    if (collectionView == m_collectionView)
        refreshChooseButton();
}

void BasicShapesController::collectionViewDidDeselectItemsAtIndexPaths(controls::CollectionView* collectionView,
                                                                       const controls::IndexPathSet&)
{
    if (collectionView == m_collectionView)
        refreshChooseButton();
}

// Packs one item's figure for a drag, in the same archive format that choose uses. Null means
// there is nothing to drag. The returned object is not kept here, so it passes to the caller.
QMimeData* BasicShapesController::collectionViewPasteboardWriterForItemAtIndexPath(
    controls::CollectionView* collectionView, const controls::IndexPath& path)
{
    if (collectionView != m_collectionView || path.item < 0 || path.item >= m_shapeDataItems.size() || !m_project)
        return nullptr;
    const BasicShapeImageDataItemPointer& item = m_shapeDataItems.at(path.item);
    if (!item->figure)
        return nullptr;
    const auto package = tavlocore::TXProjectPackage::packageForProjectContainingFigures(m_project, {item->figure});
    if (!package)
        return nullptr;
    canvas::FigureArchive archive;
    archive.takePackageContents(package->contents());
    auto* data = new QMimeData;
    canvas::setPasteboardDataForType(*data, canvas::FigureArchiveCodec::encode(archive),
                                     canvas::kFigureArchivePasteboardType);
    return data;
}

// True means the key is used up; for other keys false leaves the handling to the grid. Escape
// keeps the zoom and closes without inserting, while Return and Enter act like a choice.
bool BasicShapesController::collectionViewHandledKeyDown(controls::CollectionView* collectionView, QKeyEvent* event)
{
    if (collectionView != m_collectionView || !event)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        saveSettings();
        if (project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate())
            host->closeWindow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(nullptr);
        return true;
    default:
        return false;
    }
}

// Inserts whatever is selected at that moment, as the click itself brings no item along.
void BasicShapesController::collectionViewDidDoubleClick(controls::CollectionView* collectionView)
{
    if (collectionView == m_collectionView)
        choose(nullptr);
}

} // namespace galleries
