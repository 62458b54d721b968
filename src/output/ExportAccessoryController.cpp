/*
 * Holds the image export options in members and mirrors them in a widget panel. Settings travel
 * from the user defaults through restoreSettings into the members, and updateUI copies them into
 * the widgets; user input comes back through the take...From slots. Nothing is stored until
 * saveSettings is called. prepareForDisplay reads the stored settings again, so member values that
 * were set but not saved are lost when it runs, including on the first loadAccessoryView.
 */
#include "output/ExportAccessoryController.h"

#include "platform/Localization.h"
#include "platform/PanelPresenter.h"
#include "platform/UserDefaults.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <algorithm>

namespace output {

using platform::localizedString;

namespace {

// The slider counts whole steps: position 80 stands for a compression factor of 0.8.
constexpr int kSliderSteps = 100;
constexpr int kDefaultMaxWidth = 1024;
constexpr double kDefaultCompressionFactor = 0.8;

// Senders other than a check box are asked for their "checked" property; a null sender, or one
// without that property, counts as off.
bool isOn(QObject* sender)
{
    if (auto* box = qobject_cast<QCheckBox*>(sender))
        return box->isChecked();
    return sender && sender->property("checked").toBool();
}

} // namespace

ExportAccessoryController::ExportAccessoryController(QObject* parent) : QObject(parent)
{
    // Virtual calls made during construction stay in this class, so settingsKey and the reading of
    // settings do not reach a subclass's overrides here. A subclass with settings of its own has
    // to read them in its own constructor.
    restoreSettings();
}

// m_accessoryView is a QPointer and turns null when a parent has already deleted the view, so the
// view is not deleted twice.
ExportAccessoryController::~ExportAccessoryController()
{
    // The panel that showed the view owns it; one never shown goes with us.
    if (m_accessoryView && !m_accessoryView->parent())
        delete m_accessoryView;
}

// A type outside the enum, such as 7, gets the JPEG extension, or an empty string when strict. The
// JPEG extension is looked up on each call, so a changed user default takes effect at once.
QString ExportAccessoryController::extensionForImageType(int type, bool strict)
{
    switch (type) {
    case kExportImageTypePNG:
        return QStringLiteral("png");
    case kExportImageTypeTIFF:
        return QStringLiteral("tiff");
    case kExportImageTypePDF:
        return QStringLiteral("pdf");
    case kExportImageTypeJPEG:
        break;
    default:
        if (strict)
            return {};
        break;
    }
    return platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(kJPEGExtensionKey,
                                                                                  QStringLiteral("jpeg"));
}

QWidget* ExportAccessoryController::loadAccessoryView()
{
    // Later calls hand back the same view without preparing it again; call prepareForDisplay to
    // refresh it from the stored settings.
    if (m_accessoryView)
        return m_accessoryView;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ExportAccessoryView"));
    auto* layout = new QVBoxLayout(view);
    addImageControls(view, layout, true);
    // Must be set before prepareForDisplay, because updateUI returns early while m_accessoryView
    // is null.
    m_accessoryView = view;
    prepareForDisplay();
    return view;
}

// Creates the widgets that updateUI later uses without null checks, so a panel has to call this
// before it publishes its view in m_accessoryView. The widgets hold no settings yet; updateUI
// fills them.
void ExportAccessoryController::addImageControls(QWidget* view, QVBoxLayout* layout, bool withPDF)
{
    auto* types = new QHBoxLayout;
    auto* group = new QButtonGroup(view);
    auto addType = [&](const char* title, int tag) {
        auto* button = new QRadioButton(localizedString(title), view);
        // takeImageTypeFrom reads the image type from this property, so the enum value has to be
        // stored here as well as in the button group.
        button->setProperty("tag", tag);
        group->addButton(button, tag);
        types->addWidget(button);
        // clicked is not emitted by setChecked, which is why updateUI calls takeImageTypeFrom
        // itself after checking a button.
        connect(button, &QRadioButton::clicked, this, [this, button] { takeImageTypeFrom(button); });
        return button;
    };
    m_imageTypeJPEG = addType("JPEG", kExportImageTypeJPEG);
    m_imageTypePNG = addType("PNG", kExportImageTypePNG);
    // Without PDF, m_imageTypePDF stays null, and an updateUI for such a panel must not pick that
    // button.
    if (withPDF)
        m_imageTypePDF = addType("PDF", kExportImageTypePDF);
    layout->addLayout(types);

    auto* quality = new QGridLayout;
    m_jpegQualityText = new QLabel(localizedString("JPEG Quality:"), view);
    m_jpegCompressionSlider = new QSlider(Qt::Horizontal, view);
    m_jpegCompressionSlider->setRange(0, kSliderSteps);
    // Unlike clicked, valueChanged also fires when code moves the slider; updateUI blocks it for
    // that reason.
    connect(m_jpegCompressionSlider, &QSlider::valueChanged, this,
            [this] { takeJPEGCompressionFactorFrom(m_jpegCompressionSlider); });
    m_jpegLowText = new QLabel(localizedString("Low"), view);
    m_jpegNormalText = new QLabel(localizedString("Normal"), view);
    m_jpegNormalText->setAlignment(Qt::AlignHCenter);
    m_jpegHighText = new QLabel(localizedString("High"), view);
    m_jpegHighText->setAlignment(Qt::AlignRight);
    quality->addWidget(m_jpegQualityText, 0, 0);
    quality->addWidget(m_jpegCompressionSlider, 0, 1, 1, 3);
    quality->addWidget(m_jpegLowText, 1, 1);
    quality->addWidget(m_jpegNormalText, 1, 2);
    quality->addWidget(m_jpegHighText, 1, 3);
    layout->addLayout(quality);

    auto* scale = new QHBoxLayout;
    m_scaleCheckbox = new QCheckBox(localizedString("Scale images to a maximum width of"), view);
    connect(m_scaleCheckbox, &QCheckBox::clicked, this, [this] { takeScaleToMaxWidthFrom(m_scaleCheckbox); });
    m_scaleWidthText = new QLineEdit(view);
    // Accepts widths from 1 to 1048576.
    m_scaleWidthText->setValidator(new QIntValidator(1, 1 << 20, m_scaleWidthText));
    connect(m_scaleWidthText, &QLineEdit::editingFinished, this, [this] { takeWidthFrom(m_scaleWidthText); });
    scale->addWidget(m_scaleCheckbox);
    scale->addWidget(m_scaleWidthText);
    scale->addWidget(new QLabel(localizedString("points"), view));
    layout->addLayout(scale);

    m_useIdeaSpaceSizeCheckbox = new QCheckBox(localizedString("Export the whole idea space"), view);
    connect(m_useIdeaSpaceSizeCheckbox, &QCheckBox::clicked, this,
            [this] { takeUseIdeaSpaceSizeFrom(m_useIdeaSpaceSizeCheckbox); });
    layout->addWidget(m_useIdeaSpaceSizeCheckbox);
}

void ExportAccessoryController::prepareForDisplay()
{
    restoreSettings();
    updateUI();
}

// Quality matters for JPEG alone and scaling for every type but PDF. The width field also needs
// the scale option to be on. The null checks let this run before the panel is built.
void ExportAccessoryController::enableControlsForType(int type)
{
    const bool jpeg = type == kExportImageTypeJPEG;
    for (QWidget* control : std::initializer_list<QWidget*>{m_jpegCompressionSlider, m_jpegQualityText, m_jpegLowText,
                                                            m_jpegNormalText, m_jpegHighText}) {
        if (control)
            control->setEnabled(jpeg);
    }
    const bool bitmap = type != kExportImageTypePDF;
    if (m_scaleCheckbox)
        m_scaleCheckbox->setEnabled(bitmap);
    if (m_scaleWidthText)
        m_scaleWidthText->setEnabled(bitmap && m_scaleImageToMaxWidth);
}

void ExportAccessoryController::takeImageTypeFrom(QObject* sender)
{
    if (!sender)
        return;
    m_imageType = sender->property("tag").toInt();
    enableControlsForType(m_imageType);
    // The request is borrowed: it must outlive its use here or be reset to null. Requests of other
    // kinds keep their file types.
    if (m_savePanelRequest && m_savePanelRequest->kind == platform::PanelKind::Save)
        m_savePanelRequest->allowedFileTypes = {extensionForImageType(m_imageType)};
}

void ExportAccessoryController::takeJPEGCompressionFactorFrom(QObject* sender)
{
    if (auto* slider = qobject_cast<QSlider*>(sender))
        m_jpegCompressionFactor = float(slider->value()) / kSliderSteps;
}

void ExportAccessoryController::takeScaleToMaxWidthFrom(QObject* sender)
{
    m_scaleImageToMaxWidth = isOn(sender);
    if (m_scaleWidthText)
        m_scaleWidthText->setEnabled(m_scaleImageToMaxWidth && m_imageType != kExportImageTypePDF);
}

void ExportAccessoryController::takeWidthFrom(QObject* sender)
{
    if (auto* field = qobject_cast<QLineEdit*>(sender)) {
        bool ok = false;
        const int width = field->text().trimmed().toInt(&ok);
        // Text that is no number, or a number below 1, leaves the last good width in place.
        if (ok && width > 0)
            m_imageMaxWidth = width;
    }
}

void ExportAccessoryController::takeUseIdeaSpaceSizeFrom(QObject* sender)
{
    m_useIdeaSpaceSize = isOn(sender);
}

void ExportAccessoryController::updateUI()
{
    if (!m_accessoryView)
        return;
    // Types other than PNG and PDF select the JPEG button. takeImageTypeFrom below then writes
    // that button's type back, so showing the panel turns a TIFF setting (2) into JPEG (0) in
    // m_imageType too.
    QRadioButton* on = m_imageType == kExportImageTypePNG   ? m_imageTypePNG.data()
                       : m_imageType == kExportImageTypePDF ? m_imageTypePDF.data()
                                                            : m_imageTypeJPEG.data();
    on->setChecked(true);
    // A stored TIFF type shows as JPEG, the panel's choice.
    takeImageTypeFrom(on);
    {
        // Without the blocker, the slider's rounding would flow back into the setting: 0.777 moves
        // the slider to 78, and the slot would then store 0.78.
        const QSignalBlocker quiet(m_jpegCompressionSlider);
        m_jpegCompressionSlider->setValue(int(std::lround(m_jpegCompressionFactor * kSliderSteps)));
    }
    m_scaleCheckbox->setChecked(m_scaleImageToMaxWidth);
    m_scaleWidthText->setText(QString::number(m_imageMaxWidth));
    enableControlsForType(m_imageType);
    m_useIdeaSpaceSizeCheckbox->setChecked(m_useIdeaSpaceSize);
}

void ExportAccessoryController::saveSettings()
{
    platform::UserDefaults::standardUserDefaults().setObjectForKey(propertyListRepresentationOfSettings(),
                                                                   settingsKey());
}

void ExportAccessoryController::restoreSettings()
{
    // A missing value and one that is not a map are treated alike: both lead to the defaults of a
    // first export.
    const QVariant stored = platform::UserDefaults::standardUserDefaults().objectForKey(settingsKey());
    if (stored.typeId() == QMetaType::QVariantMap)
        readSettingsFromPropertyListRepresentation(stored.toMap());
    else
        readSettingsFromPropertyListRepresentation(std::nullopt);
}

void ExportAccessoryController::readSettingsFromPropertyListRepresentation(const std::optional<QVariantMap>& settings)
{
    if (!settings) {
        m_imageType = kExportImageTypeTIFF;
        m_jpegCompressionFactor = float(kDefaultCompressionFactor);
        m_scaleImageToMaxWidth = false;
        m_imageMaxWidth = kDefaultMaxWidth;
        m_useIdeaSpaceSize = false;
        return;
    }
    m_imageType = settings->value(kExportImageTypeSetting, int(kExportImageTypeJPEG)).toInt();
    // The finite check comes first because std::clamp would let NaN through. A stored 1.5 becomes
    // 1.0, while NaN or infinity becomes 0.8.
    const double factor = settings->value(kExportCompressionFactorSetting, kDefaultCompressionFactor).toDouble();
    m_jpegCompressionFactor = float(std::isfinite(factor) ? std::clamp(factor, 0.0, 1.0) : kDefaultCompressionFactor);
    m_scaleImageToMaxWidth = settings->value(kExportScaleToMaxWidthSetting, false).toBool();
    // toInt answers 0 for a value it cannot convert, so unreadable, zero and negative widths all
    // become 1024.
    const int width = settings->value(kExportMaxWidthSetting, kDefaultMaxWidth).toInt();
    m_imageMaxWidth = width > 0 ? width : kDefaultMaxWidth;
    m_useIdeaSpaceSize = settings->value(kExportUseIdeaSpaceSizeSetting, false).toBool();
}

QVariantMap ExportAccessoryController::propertyListRepresentationOfSettings()
{
    // Picks up a width that was typed but not yet committed by editingFinished, so this getter can
    // change m_imageMaxWidth.
    if (m_scaleWidthText)
        takeWidthFrom(m_scaleWidthText);
    return {
        {kExportImageTypeSetting, qint64(m_imageType)},
        {kExportCompressionFactorSetting, double(m_jpegCompressionFactor)},
        {kExportScaleToMaxWidthSetting, m_scaleImageToMaxWidth},
        {kExportMaxWidthSetting, qint64(m_imageMaxWidth)},
        {kExportUseIdeaSpaceSizeSetting, m_useIdeaSpaceSize},
    };
}

} // namespace output
