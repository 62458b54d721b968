/*
 * Adds a template choice and a modern HTML switch to the image option panel and narrows the image
 * types to JPEG and PNG. loadTemplates fills a sorted list of paths, and the pop-up shows their
 * names in the same order, so a row number is also an index into that list. After the list
 * changes, updateUI has to run before the pop-up is read again. Settings hold a template's name,
 * not its path, and reading them looks the name up in the list.
 */
#include "output/HTMLExportAccessoryController.h"

#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace output {

using platform::localizedString;

namespace {

constexpr int kDefaultMaxWidth = 1024;
constexpr double kDefaultCompressionFactor = 0.8;

// The application's repositories, or those of the document controller
// that stands in for it.
const tavlocore::TXRepositoryManager& repositories()
{
    if (const project::ProjectDocumentServices* services = project::ProjectDocumentServices::shared())
        return services->repositoryManager();
    return tavlocore::TXRepositoryManager::repositoryManager();
}

} // namespace

HTMLExportAccessoryController::HTMLExportAccessoryController(QObject* parent) : ExportAccessoryController(parent)
{
    // The image panel's own settings are not this panel's.
    readSettingsFromPropertyListRepresentation(std::nullopt);
    loadTemplates();
    // The settings were read while the list was still empty, which left no template chosen, so the
    // first one is picked here.
    if (!m_templateFiles.isEmpty())
        m_templateFile = m_templateFiles.first();
}

HTMLExportAccessoryController::~HTMLExportAccessoryController() = default;

// Drops only the last suffix: "Blue.v2.html" becomes "Blue.v2". Display, sorting and stored
// settings all use this name, so templates that share it cannot be told apart in the settings.
QString HTMLExportAccessoryController::nameOfTemplate(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

void HTMLExportAccessoryController::loadTemplates()
{
    m_templateFiles.clear();
    for (const QString& repository : repositories().allRepositoryPathsIncludingExternal(true)) {
        const QDir folder(hvcore::stringByAppendingPathComponent(repository, kHTMLExportTemplatesFolderName));
        // Files and folders both count as templates; a repository without the templates folder
        // adds nothing.
        for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
            m_templateFiles.append(folder.filePath(entry));
    }
    // The stable sort keeps templates of equal name in repository order, so a lookup by name finds
    // the one from the earlier repository.
    std::stable_sort(m_templateFiles.begin(), m_templateFiles.end(), [](const QString& a, const QString& b) {
        return nameOfTemplate(a).compare(nameOfTemplate(b), Qt::CaseInsensitive) < 0;
    });
}

QWidget* HTMLExportAccessoryController::loadAccessoryView()
{
    if (m_accessoryView)
        return m_accessoryView;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("HTMLExportAccessoryView"));
    auto* layout = new QVBoxLayout(view);

    auto* templates = new QHBoxLayout;
    templates->addWidget(new QLabel(localizedString("Template:"), view));
    m_templatesPopUp = new QComboBox(view);
    // activated reports the user's choices only, not index changes made by updateUI.
    connect(m_templatesPopUp, &QComboBox::activated, this, [this] { takeTemplateFrom(m_templatesPopUp); });
    templates->addWidget(m_templatesPopUp, 1);
    layout->addLayout(templates);

    // No PDF button is made, so m_imageTypePDF stays null; the updateUI of this class does not use
    // it.
    addImageControls(view, layout, false);

    m_modernHTMLCheckbox = new QCheckBox(localizedString("Modern HTML (SVG areas instead of image maps)"), view);
    connect(m_modernHTMLCheckbox, &QCheckBox::clicked, this, [this] { takeModernHTMLFrom(m_modernHTMLCheckbox); });
    layout->addWidget(m_modernHTMLCheckbox);

    // prepareForDisplay reaches this class's updateUI, which needs the pop-up and the modern HTML
    // box, so both have to exist by now.
    m_accessoryView = view;
    prepareForDisplay();
    return view;
}

void HTMLExportAccessoryController::takeTemplateFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    const int index = popUp ? popUp->currentIndex() : -1;
    // A sender that is no combo box, or one without a selected row, clears the template instead of
    // keeping the old one.
    m_templateFile = (index >= 0 && index < m_templateFiles.size()) ? m_templateFiles.at(index) : QString();
}

void HTMLExportAccessoryController::takeModernHTMLFrom(QObject* sender)
{
    if (auto* box = qobject_cast<QCheckBox*>(sender))
        m_useModernHTML = box->isChecked();
}

void HTMLExportAccessoryController::updateUI()
{
    if (!m_accessoryView)
        return;
    QRadioButton* on = m_imageType == kExportImageTypePNG ? m_imageTypePNG.data() : m_imageTypeJPEG.data();
    on->setChecked(true);
    takeImageTypeFrom(on);
    {
        const QSignalBlocker quiet(m_jpegCompressionSlider);
        // The 100 has to match the slider range that addImageControls sets: 0.8 becomes position
        // 80.
        m_jpegCompressionSlider->setValue(int(std::lround(m_jpegCompressionFactor * 100)));
    }
    m_scaleCheckbox->setChecked(m_scaleImageToMaxWidth);
    m_scaleWidthText->setText(QString::number(m_imageMaxWidth));
    enableControlsForType(m_imageType);
    m_useIdeaSpaceSizeCheckbox->setChecked(m_useIdeaSpaceSize);
    m_modernHTMLCheckbox->setChecked(m_useModernHTML);

    // Clearing and refilling move the current row, so the pop-up's signals stay blocked until the
    // function returns.
    const QSignalBlocker quiet(m_templatesPopUp);
    m_templatesPopUp->clear();
    int selected = -1;
    for (qsizetype i = 0; i < m_templateFiles.size(); ++i) {
        const QString name = nameOfTemplate(m_templateFiles.at(i));
        m_templatesPopUp->addItem(name);
        if (selected < 0 && !m_templateFile.isEmpty() && name == nameOfTemplate(m_templateFile))
            selected = int(i);
    }
    // With no matching name the first row is shown, or none (-1) when there are no templates.
    // m_templateFile itself is not changed here; takeTemplateFrom picks up the row shown.
    m_templatesPopUp->setCurrentIndex(selected < 0 && !m_templateFiles.isEmpty() ? 0 : selected);
}

void HTMLExportAccessoryController::readSettingsFromPropertyListRepresentation(
    const std::optional<QVariantMap>& settings)
{
    // Absent settings become an empty map, so each lookup below falls back to its default. Only
    // the image type still has to tell the two cases apart.
    const QVariantMap values = settings.value_or(QVariantMap());
    // Absent settings choose PNG; a dictionary without a type, JPEG. The
    // panel offers nothing else.
    const int type =
        settings ? values.value(kExportImageTypeSetting, int(kExportImageTypeJPEG)).toInt() : int(kExportImageTypePNG);
    // A stored TIFF or PDF type, 2 or 3, turns into JPEG here.
    m_imageType = type == kExportImageTypePNG ? kExportImageTypePNG : kExportImageTypeJPEG;
    const double factor = values.value(kExportCompressionFactorSetting, kDefaultCompressionFactor).toDouble();
    m_jpegCompressionFactor = float(std::isfinite(factor) ? std::clamp(factor, 0.0, 1.0) : kDefaultCompressionFactor);
    m_scaleImageToMaxWidth = values.value(kExportScaleToMaxWidthSetting, false).toBool();
    const int width = values.value(kExportMaxWidthSetting, kDefaultMaxWidth).toInt();
    m_imageMaxWidth = width > 0 ? width : kDefaultMaxWidth;
    m_useIdeaSpaceSize = values.value(kExportUseIdeaSpaceSizeSetting, false).toBool();
    m_useModernHTML = values.value(kHTMLExportModernHTMLSetting, false).toBool();

    // Stays in force when the stored name is missing, is not a string or matches no template. The
    // comparison below is exact, including case, unlike the sorting.
    m_templateFile = m_templateFiles.isEmpty() ? QString() : m_templateFiles.first();
    const QVariant name = values.value(kHTMLExportTemplateFileSetting);
    if (name.typeId() == QMetaType::QString) {
        for (const QString& path : m_templateFiles) {
            if (nameOfTemplate(path) == name.toString()) {
                m_templateFile = path;
                break;
            }
        }
    }
}

QVariantMap HTMLExportAccessoryController::propertyListRepresentationOfSettings()
{
    if (m_scaleWidthText)
        takeWidthFrom(m_scaleWidthText);
    // Once the panel exists, the pop-up decides: a template read from settings without a following
    // updateUI is replaced by the row still shown.
    if (m_templatesPopUp)
        takeTemplateFrom(m_templatesPopUp);
    QVariantMap settings{
        {kExportImageTypeSetting, qint64(m_imageType)},
        {kExportCompressionFactorSetting, double(m_jpegCompressionFactor)},
        {kExportScaleToMaxWidthSetting, m_scaleImageToMaxWidth},
        {kExportMaxWidthSetting, qint64(m_imageMaxWidth)},
        {kExportUseIdeaSpaceSizeSetting, m_useIdeaSpaceSize},
        {kHTMLExportModernHTMLSetting, m_useModernHTML},
    };
    // With no template the key is left out, and reading the settings back then chooses the first
    // template available.
    if (!m_templateFile.isEmpty())
        settings.insert(kHTMLExportTemplateFileSetting, nameOfTemplate(m_templateFile));
    return settings;
}

} // namespace output
