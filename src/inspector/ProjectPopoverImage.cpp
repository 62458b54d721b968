// The project image of the project settings popover: the well, its command
// menu with tintable templates, web search and cover effects, and the way
// back to the image the project had before.
#include "inspector/ProjectPopoverController.h"

#include "controls/colour/HVColorWell.h"
#include "controls/HVImageView.h"
#include "hvcore/TextHelpers.h"
#include "hvcore/TintedImages.h"
#include "platform/Localization.h"
#include "platform/Menus.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace inspector {

namespace {

const QString kProjectImageQueryFormatKey = QStringLiteral("Project Image Query Format");
// Subfolder of the repository manager's bundled path; its image files become entries of the
// template menu.
const QString kProjectImageTemplatesFolderName = QStringLiteral("Project Image Templates");
constexpr int kTemplateIconSide = 36;
constexpr int kBriefcaseSide = 256;
// Template files larger than this are not images of ours.
constexpr qint64 kMaximumTemplateFileSize = 4 * 1024 * 1024;

// Fits the image into a square of the given side and keeps its proportions, so 200 by 100 pixels
// becomes 36 by 18 for a side of 36. A null image gives an empty icon.
QIcon iconOfSize(const QImage& image, int side)
{
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace

// Builds the "General" page: the image with its menu and tint, the choice of what to show on
// opening, and the home buttons. It leaves the image menu empty for setupProjectImageMenu and sets
// no values, which is the work of the refresh methods.
QWidget* ProjectPopoverController::makeProjectTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("projectTab"));
    auto* layout = new QVBoxLayout(tab);

    auto* imageRow = new QHBoxLayout;
    m_projectImageView = new controls::HVImageView(tab);
    m_projectImageView->setObjectName(QStringLiteral("projectImageView"));
    m_projectImageView->setFixedSize(96, 96);
    m_projectImageView->setEditable(true);
    // The image view reports through a target and a named action, not through a signal connection
    // as the other controls here do. Renaming takeProjectImageFrom means changing this string as
    // well.
    m_projectImageView->setTarget(this);
    m_projectImageView->setAction(QStringLiteral("takeProjectImageFrom:"));
    imageRow->addWidget(m_projectImageView);
    auto* imageControls = new QVBoxLayout;
    m_projectImagePopUp = new QToolButton(tab);
    m_projectImagePopUp->setObjectName(QStringLiteral("projectImagePopUp"));
    m_projectImagePopUp->setText(platform::localizedString("Image"));
    // With InstantPopup a click opens the menu at once; the button has no action of its own.
    m_projectImagePopUp->setPopupMode(QToolButton::InstantPopup);
    m_projectImageMenu = new QMenu(m_projectImagePopUp);
    m_projectImageMenu->setObjectName(QStringLiteral("projectImageMenu"));
    m_projectImagePopUp->setMenu(m_projectImageMenu);
    imageControls->addWidget(m_projectImagePopUp);
    auto* tintRow = new QHBoxLayout;
    tintRow->addWidget(new QLabel(platform::localizedString("Tint:"), tab));
    m_projectImageTintColorWell = new controls::HVColorWell(tab);
    m_projectImageTintColorWell->setObjectName(QStringLiteral("projectImageTintColorWell"));
    m_projectImageTintColorWell->setFixedSize(44, 22);
    connect(m_projectImageTintColorWell, &controls::HVColorWell::colorChanged, this,
            [this] { takeProjectImageTintColorFrom(m_projectImageTintColorWell); });
    tintRow->addWidget(m_projectImageTintColorWell);
    tintRow->addStretch();
    imageControls->addLayout(tintRow);
    imageControls->addStretch();
    imageRow->addLayout(imageControls, 1);
    layout->addLayout(imageRow);

    auto* openRow = new QHBoxLayout;
    openRow->addWidget(new QLabel(platform::localizedString("On open show:"), tab));
    m_projectOpenChoicePopUp = new QComboBox(tab);
    m_projectOpenChoicePopUp->setObjectName(QStringLiteral("projectOpenChoicePopUp"));
    m_projectOpenChoicePopUp->addItem(platform::localizedString("the item last viewed"));
    m_projectOpenChoicePopUp->addItem(platform::localizedString("the first idea space"));
    m_projectOpenChoicePopUp->addItem(platform::localizedString("the home item"));
    m_projectOpenChoicePopUp->addItem(platform::localizedString("today’s entry in Journal"));
    // Qt sends activated only when the user picks an entry, so setting the index in code does not
    // come back here as a choice. It is also sent when the entry already shown is picked again.
    connect(m_projectOpenChoicePopUp, &QComboBox::activated, this,
            [this] { takeProjectOpenChoiceFrom(m_projectOpenChoicePopUp); });
    openRow->addWidget(m_projectOpenChoicePopUp, 1);
    layout->addLayout(openRow);

    auto* homeRow = new QHBoxLayout;
    m_makeHomeButton = new QPushButton(platform::localizedString("Make Selected Item Home"), tab);
    m_makeHomeButton->setObjectName(QStringLiteral("makeHomeButton"));
    connect(m_makeHomeButton, &QPushButton::clicked, this, [this] { makeHome(m_makeHomeButton); });
    homeRow->addWidget(m_makeHomeButton);
    m_clearHomeButton = new QPushButton(platform::localizedString("Clear Home"), tab);
    m_clearHomeButton->setObjectName(QStringLiteral("clearHomeButton"));
    connect(m_clearHomeButton, &QPushButton::clicked, this, [this] { clearHome(m_clearHomeButton); });
    homeRow->addWidget(m_clearHomeButton);
    homeRow->addStretch();
    layout->addLayout(homeRow);
    layout->addStretch();
    return tab;
}

// Builds the menu once, in the order web searches, cover effects, templates, restore. Entries are
// appended without clearing, so a second call on the same menu would double them. Template files
// are read here, while the view loads, not when the menu is opened.
void ProjectPopoverController::setupProjectImageMenu()
{
    QMenu* menu = m_projectImageMenu;
    if (!menu)
        return;
    // The action strings are this class's method names with a colon added. validateMenuItem
    // compares some of the same strings, so a renamed action has to change in both places.
    const auto add = [this](QMenu* into, const char* title, const char* action, const QVariant& object = {}) {
        return platform::addItemWithTitleActionTargetRepresentedObject(into, platform::localizedString(title),
                                                                       QString::fromLatin1(action), this, object);
    };
    auto* search = new QMenu(menu);
    // Each pair holds a title, which is translated for display, and the words to search for, which
    // travel as the represented object and stay the same in every language.
    const std::pair<const char*, const char*> searches[] = {
        {"Textures", "textures"},
        {"Canvas Textures", "canvas textures"},
        {"Leather Textures", "leather textures"},
        {"Brushed Textures", "brushed textures"},
        {"Asian Art Paintings", "asian art paintings"},
        {"Abstract Paintings", "abstract paintings"},
        {"Art Journal Covers", "art journal covers"},
        {"Old Book Covers", "old book covers"},
        {"Leather Book Covers", "leather book covers"},
    };
    for (const auto& [title, words] : searches)
        add(search, title, "findImages:", QString::fromLatin1(words));
    auto* searchItem = new platform::MenuItem(menu);
    searchItem->setTitle(platform::localizedString("Find Images on the Web"));
    searchItem->setSubmenu(search);
    menu->addAction(searchItem);
    add(menu, "Apply \"Binder\" Effect to Image", "binderfyProjectImage:");
    add(menu, "Apply \"Journal\" Effect to Image", "journalfyProjectImage:");
    platform::addSeparatorItem(menu);

    auto* templates = new QMenu(menu);
    const QImage briefcase = briefcaseImageWithColor(Qt::black);
    // The entry carries the image at full size and shows it reduced as its icon, so the project
    // receives 256 pixels a side and not 36. The title is empty because the icon alone identifies
    // a template.
    add(templates, "", "takeProjectImageFromRepresentedObject:", briefcase)
        ->setIcon(iconOfSize(briefcaseImageWithColor(Qt::black), kTemplateIconSide));
    const QString folder = tavlocore::TXRepositoryManager::repositoryManager().bundledPath() + QLatin1Char('/')
        + kProjectImageTemplatesFolderName;
    // Sorting by name gives the entries a steady order. If the folder is missing the list is empty
    // and the briefcase remains the only template.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        // The size is tested before the file is decoded, so a large file costs no loading time. A
        // file of exactly 4194304 bytes still passes.
        if (file.isHidden() || file.size() > kMaximumTemplateFileSize)
            continue;
        const QImage image(file.absoluteFilePath());
        // A file that Qt cannot read as an image gives a null image and gets no entry.
        if (image.isNull())
            continue;
        add(templates, "", "takeProjectImageFromRepresentedObject:", image)
            ->setIcon(iconOfSize(image, kTemplateIconSide));
    }
    auto* templatesItem = new platform::MenuItem(menu);
    templatesItem->setTitle(platform::localizedString("Tintable Image Templates"));
    templatesItem->setSubmenu(templates);
    menu->addAction(templatesItem);
    platform::addSeparatorItem(menu);
    add(menu, "Restore Original Image", "restoreProjectImage:");
}

void ProjectPopoverController::keepOriginalProjectImage()
{
    // The first image kept stays: with several edits in a row, restoring goes back to the state
    // before the first of them and not merely one step.
    if (!m_originalProjectImage.isNull())
        return;
    if (const auto shown = project())
        m_originalProjectImage = shown->projectImage();
}

void ProjectPopoverController::refreshImage()
{
    if (!m_projectImageView)
        return;
    const auto shown = project();
    // Without a project the view is emptied and, by the next line, disabled; a read-only project
    // shows its image in a disabled view.
    m_projectImageView->setImage(shown ? shown->projectImage() : QImage());
    m_projectImageView->setEnabled(shown && !shown->isReadOnly());
    // A tint is worked into the pixels of the image, so there is no separate colour to show and
    // the well goes back to transparent. The well is used without a test because makeProjectTab
    // creates it together with the image view tested above.
    m_projectImageTintColorWell->setColor(Qt::transparent);
}

// The common end of dropping, tinting and choosing a template: it keeps the original, remembers
// the new image for later cover effects and stores it in the project.
void ProjectPopoverController::takeProjectImageFrom(QObject* sender)
{
    const auto shown = project();
    if (!shown)
        return;
    QImage image;
    // An image view is asked directly. Another kind of object can pass an image through its
    // "image" property; if it has none, the image is null.
    if (auto* well = qobject_cast<controls::ImageView*>(sender))
        image = well->image();
    else if (sender)
        image = sender->property("image").value<QImage>();
    keepOriginalProjectImage();
    m_newlyDroppedProjectImage = image;
    shown->setProjectImage(image);
    // When the view itself is the sender it already shows the image, so it is set only for other
    // senders.
    if (sender != m_projectImageView.data() && m_projectImageView)
        m_projectImageView->setImage(m_newlyDroppedProjectImage);
}

void ProjectPopoverController::takeProjectImageTintColorFrom(QObject* sender)
{
    auto* well = qobject_cast<controls::HVColorWell*>(sender);
    if (!well || !m_projectImageView || !project())
        return;
    keepOriginalProjectImage();
    // Takes the image from the view and not from the project. With nothing shown there is nothing
    // to tint and the project is left alone.
    const QImage shown = m_projectImageView->image();
    if (shown.isNull())
        return;
    m_projectImageView->setImage(hvcore::tintedImageWithColor(shown, well->color()));
    // Reads the tinted image back from the view, so it also becomes the picked image and a later
    // binder or journal cover starts from the tinted version.
    takeProjectImageFrom(m_projectImageView);
}

void ProjectPopoverController::takeProjectImageFromRepresentedObject(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || !m_projectImageView || !project())
        return;
    const QImage image = item->representedObject().value<QImage>();
    if (image.isNull())
        return;
    keepOriginalProjectImage();
    // The view has to hold the template first, because the next call takes the image from its
    // sender.
    m_projectImageView->setImage(image);
    takeProjectImageFrom(m_projectImageView);
}

QImage ProjectPopoverController::briefcaseImageWithColor(const QColor& color)
{
    QImage image(kBriefcaseSide, kBriefcaseSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The shapes are given from the lower left; the image runs from the top.
    const auto rect = [](qreal left, qreal bottom, qreal right, qreal top) {
        // Turns a lower-left origin into Qt's upper-left one. The bag, given as bottom 48 and top
        // 169, starts at 256 - 169 = 87 from the top and is 121 high.
        return QRectF(left, kBriefcaseSide - top, right - left, top - bottom);
    };
    QPainterPath handle;
    // With the odd-even rule the smaller rectangle cuts a hole in the larger one. What remains is
    // a frame 10 to 11 pixels thick, open at the bottom where it meets the lid.
    handle.setFillRule(Qt::OddEvenFill);
    handle.addRect(rect(80, 186, 175, 222));
    handle.addRect(rect(90, 186, 164, 211));
    QPainterPath body;
    body.setFillRule(Qt::OddEvenFill);
    body.addRect(rect(0, 48, 255, 169));
    // The lid ends at 172 and the bag below it begins at 169, which leaves a transparent gap of 3
    // pixels between them.
    body.addRect(rect(0, 172, 255, 186));
    QPainter painter(&image);
    painter.fillPath(handle, color);
    painter.fillPath(body, color);
    return image;
}

// Makes an upright cover as high as the source and 7/11 as wide, whatever the source's own width.
// The image is drawn first and the ribbon or spine over it, all within the rounded outline. A null
// source gives a null image.
QImage ProjectPopoverController::coverImageFromSource(const QImage& source, bool binder, bool clip, bool drawRibbon)
{
    if (source.isNull())
        return {};
    const qreal height = source.height();
    // A source 1100 high gives a cover 700 wide. At a height of 1 the width rounds down to 0 and
    // no cover can be made.
    const int width = int(std::floor(height * 7.0 / 11.0));
    if (width <= 0)
        return {};
    // Half the width and half the height cap the radius, so the corner arcs cannot overlap on a
    // tiny cover. At 700 by 1100 the caps do not bite and the radius is 10 for a binder and 15 for
    // a journal.
    const qreal radius = std::min({binder ? 10.0 : 15.0, width / 2.0, height / 2.0});
    QImage cover(width, int(height), QImage::Format_ARGB32_Premultiplied);
    cover.fill(Qt::transparent);
    QPainter painter(&cover);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Square at the spine (left), rounded at the right.
    QPainterPath outline;
    outline.moveTo(0, 0);
    outline.lineTo(width - radius, 0);
    // Qt counts angles anticlockwise from the right-hand side, so starting at 90 and sweeping -90
    // runs clockwise from the top edge into the right edge. The second arc goes on from there into
    // the bottom edge.
    outline.arcTo(QRectF(width - 2 * radius, 0, 2 * radius, 2 * radius), 90, -90);
    outline.lineTo(width, height - radius);
    outline.arcTo(QRectF(width - 2 * radius, height - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    outline.lineTo(0, height);
    outline.closeSubpath();
    painter.setClipPath(outline);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Clipping draws the source unscaled from the left edge: of 1600 by 1100 pixels, the left 700
    // columns remain. A source narrower than the cover leaves its right part transparent. Without
    // clipping the whole source is squeezed or stretched to the cover's width, which changes its
    // proportions.
    if (clip)
        painter.drawImage(QRectF(0, 0, source.width(), source.height()), source);
    else
        painter.drawImage(QRectF(0, 0, width, height), source);
    // Both shadings run from the top down.
    const auto shade = [&](const QRectF& area, std::initializer_list<std::pair<qreal, qreal>> stops) {
        // The gradient spans the full cover height and its stops are opaque greys from 0 for black
        // to 1 for white, so the shaded area hides the image below it.
        QLinearGradient gradient(0, 0, 0, height);
        for (const auto& [at, white] : stops)
            gradient.setColorAt(at, QColor::fromRgbF(float(white), float(white), float(white)));
        painter.fillRect(area, gradient);
    };
    if (!binder && drawRibbon) {
        // One thirteenth of the width, held between 10 and 50: a cover 700 wide gives 53, cut to
        // 50, and one 100 wide gives 7, raised to 10.
        const int ribbon = std::min(50, std::max(10, width / 13));
        // Leaves one ribbon width and the corner radius free at the right: 700 - 15 - 100 = 585.
        // On a cover 30 wide this is 30 - 15 - 20 = -5, and the ribbon is left out.
        const qreal x = width - radius - 2 * ribbon;
        if (x > 0)
            shade(QRectF(x, 0, ribbon, height), {{0.0, 0.3}, {0.05, 0.2}, {1.0, 0.1}});
    }
    // The spine takes the left sixth, 116 pixels of a cover 700 wide, and is lightest at 30
    // percent of the height.
    if (binder)
        shade(QRectF(0, 0, std::floor(width / 6.0), height), {{0.0, 0.1}, {0.3, 0.25}, {1.0, 0.1}});
    return cover;
}

void ProjectPopoverController::journalfyProjectImage(QObject*)
{
    applyCoverEffect(false);
}

void ProjectPopoverController::binderfyProjectImage(QObject*)
{
    applyCoverEffect(true);
}

// Writes the cover straight to the project and not through takeProjectImageFrom, which would
// record the cover as the picked image.
void ProjectPopoverController::applyCoverEffect(bool binder)
{
    const auto shown = project();
    if (!shown)
        return;
    keepOriginalProjectImage();
    // Starting from the picked image lets the user change from binder to journal without putting
    // one cover on top of the other. If none was picked, the project's current image is the
    // source.
    const QImage source = m_newlyDroppedProjectImage.isNull() ? shown->projectImage() : m_newlyDroppedProjectImage;
    if (source.isNull())
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const bool clip = defaults.boolForKeyWithDefault(tavlocore::kTXPreferencesProjectImageJournalClip, false);
    // Binders carry no ribbon.
    const bool ribbon =
        !binder && defaults.boolForKeyWithDefault(tavlocore::kTXPreferencesProjectImageJournalDrawRibbon, true);
    shown->setProjectImage(coverImageFromSource(source, binder, clip, ribbon));
    // Brings the stored cover into the image view, which this method has not touched until now.
    refreshImage();
}

void ProjectPopoverController::restoreProjectImage(QObject*)
{
    const auto shown = project();
    if (!shown || m_originalProjectImage.isNull())
        return;
    // The kept original is not cleared, so the command can be used again after further edits.
    shown->setProjectImage(m_originalProjectImage);
    refreshImage();
}

QString ProjectPopoverController::builtInImageQueryFormat()
{
    return QStringLiteral("https://www.google.com/search?tbm=isch&as_q=%@");
}

QUrl ProjectPopoverController::imageSearchURLForWordsWithFormat(const QString& words, const QString& format)
{
    // A format that does not hold the words exactly once would search for
    // something else, or build an address of the user's format alone.
    const QString usable = hvcore::containsText(format) && format.count(QStringLiteral("%@")) == 1
        ? format
        : builtInImageQueryFormat();
    // A copy is changed because the words arrive as a const reference. "old book covers" becomes
    // "old+book+covers", the usual form for spaces in a query.
    QString joined = words;
    joined.replace(QLatin1Char(' '), QLatin1Char('+'));
    return QUrl(QString(usable).replace(QStringLiteral("%@"), joined));
}

// Opens a web image search for the words the menu item carries; a sender that is no menu item, or
// one without words, does nothing.
void ProjectPopoverController::findImages(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString words = item ? item->representedObject().toString() : QString();
    if (words.isEmpty())
        return;
    // The stored format is passed on unchecked, since imageSearchURLForWordsWithFormat decides
    // whether it can be used.
    const QString format =
        platform::UserDefaults::standardUserDefaults().stringForKey(kProjectImageQueryFormatKey);
    QDesktopServices::openUrl(imageSearchURLForWordsWithFormat(words, format));
}

} // namespace inspector
