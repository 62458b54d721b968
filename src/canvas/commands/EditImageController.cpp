/*
 * Runs a window-modal dialog that resamples an asset figure's image and writes the result to a new
 * file in a swap folder of the asset's library. The wanted size is held in points and in percent;
 * edits to size, DPI, format or quality schedule a delayed regeneration, which scales the original
 * and encodes it into m_previewImageData. That buffer drives the rest: while it is empty the OK
 * button is disabled and no result is described, and ok() writes exactly these bytes. Scaling
 * starts from m_originalImage each time, so repeated edits do not add up losses.
 */
#include "canvas/commands/EditImageController.h"

#include "canvas/commands/ImageFileReading.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"

#include "platform/Localization.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

// Names the pending regeneration in the run loop. Scheduling and cancelling must use the same
// string, or an outdated request would stay queued.
const QString kRegenerateSelector = QStringLiteral("regeneratePreviewImage");
constexpr double kRegenerateDelaySeconds = 0.5;
constexpr double kMetersPerInch = 0.0254;
// The format and dimension values are combo box indexes, so they must follow the order in which
// buildInterface adds the items.
constexpr int kFormatJPEG = 0;
constexpr int kFormatPNG = 1;
constexpr int kDimensionPoints = 0;
constexpr int kDimensionPercent = 1;

// A quotient that should be whole comes out a hair below it in floating
// point; truncation must not lose the whole number.
qint64 truncated(double value)
{
    // The small allowance lifts 143.9999999999 to 144, while 143.5 still becomes 143.
    return qint64(std::floor(value + 1e-9));
}

// The system's file-style byte count: decimal units (1 kB = 1000 bytes).
QString byteCount(qint64 bytes)
{
    // The locale is fixed to English with one decimal, so 1500 bytes reads "1.5 kB" whatever the
    // user's region.
    return QLocale(QLocale::English).formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// Looks the text up under its original key first and only then turns each %lu into %@, because the
// values arrive as strings. They must be listed in the order of the placeholders.
QString statistics(const char* format, const QStringList& values)
{
    QString filled = localizedString(format);
    filled.replace(QLatin1String("%lu"), QLatin1String("%@"));
    return platform::fillFormatPlaceholders(filled, values);
}

} // namespace

// Judges by the suffix alone, ignoring case; the content is tested later, when the image is read.
bool EditImageController::isAcceptedImageFile(const QString& path)
{
    static const QStringList accepted = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("jp2"), QStringLiteral("heic")};
    return accepted.contains(QFileInfo(path).suffix().toLower());
}

// Returns null when there is nothing to resample: no figure, no preview asset, no path, a suffix
// that is not accepted, or an image that cannot be read or has no pixels. Callers must check for
// it.
EditImageController* EditImageController::defaultViewControllerForAssetFigure(
    const std::shared_ptr<TXAssetFigure>& figure, QWidget* parent)
{
    const auto preview = figure ? figure->previewAsset() : nullptr;
    const QString path = preview ? preview->fileURL() : QString();
    if (path.isEmpty() || !isAcceptedImageFile(path))
        return nullptr;
    const QImage image = readImageFile(path);
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return nullptr;
    return new EditImageController(figure, path, image, imageFileDPI(path), parent);
}

// Expects an image with a nonzero width and height, since the original size in points later serves
// as a divisor. The widgets must be built before windowDidLoad, which fills them.
EditImageController::EditImageController(const std::shared_ptr<TXAssetFigure>& figure, const QString& path,
                                         const QImage& image, double fileDPI, QWidget* parent)
    : QDialog(parent)
    , m_assetFigure(figure)
    , m_originalFileURL(QUrl::fromLocalFile(path))
    , m_originalImage(image)
{
    // Resolutions are whole numbers; a pHYs chunk stores them in metres.
    const double dpi = qMax(1.0, std::round(fileDPI));
    m_originalImageSizeInPixels = QSizeF(image.width(), image.height());
    // A point is 1/72 inch, so 1000 pixels at 144 DPI are 500 points. The lower limit of 1 on the
    // resolution keeps this division away from zero.
    m_originalImageSizeInPoints = QSizeF(image.width() * 72.0 / dpi, image.height() * 72.0 / dpi);
    setWindowTitle(localizedString("Resample Image"));
    setWindowModality(Qt::WindowModal);
    buildInterface();
    windowDidLoad();
}

void EditImageController::buildInterface()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_filenameField = new QLineEdit(this);
    form->addRow(localizedString("File Name:"), m_filenameField);
    m_formatPopUpButton = new QComboBox(this);
    // The titles are the extensions of the encodings they choose.
    m_formatPopUpButton->addItems({QStringLiteral("jpeg"), QStringLiteral("png")});
    form->addRow(localizedString("Format:"), m_formatPopUpButton);
    m_qualitySlider = new QSlider(Qt::Horizontal, this);
    m_qualitySlider->setRange(0, 100);
    form->addRow(localizedString("Quality:"), m_qualitySlider);
    m_dimensionFormatPopUp = new QComboBox(this);
    m_dimensionFormatPopUp->addItems({localizedString("Points"), localizedString("Percent")});
    form->addRow(localizedString("Dimensions:"), m_dimensionFormatPopUp);
    // One validator serves both size fields. It still lets a field be emptied while typing, which
    // is then read as 0 and yields no preview.
    auto* validator = new QIntValidator(0, 1'000'000, this);
    m_widthField = new QLineEdit(this);
    m_widthField->setValidator(validator);
    form->addRow(localizedString("Width:"), m_widthField);
    m_heightField = new QLineEdit(this);
    m_heightField->setValidator(validator);
    form->addRow(localizedString("Height:"), m_heightField);
    m_proportionalSizingButton = new QCheckBox(localizedString("Proportional"), this);
    form->addRow(QString(), m_proportionalSizingButton);
    m_dpiField = new QLineEdit(this);
    m_dpiField->setValidator(new QIntValidator(1, 10'000, this));
    form->addRow(localizedString("DPI:"), m_dpiField);
    layout->addLayout(form);

    auto* stats = new QHBoxLayout;
    m_originalStatsField = new QLabel(this);
    m_arrowStatsField = new QLabel(QStringLiteral("→"), this);
    m_resultingStatsField = new QLabel(this);
    stats->addWidget(m_originalStatsField);
    stats->addWidget(m_arrowStatsField);
    stats->addWidget(m_resultingStatsField);
    layout->addLayout(stats);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancelButton = new QPushButton(localizedString("Cancel"), this);
    m_okButton = new QPushButton(localizedString("OK"), this);
    m_okButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, [this]() { ok(m_okButton); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this]() { cancel(m_cancelButton); });
    // The activated signal comes only from a choice by the user, so setting the index in
    // windowDidLoad does not schedule a regeneration.
    connect(m_formatPopUpButton, &QComboBox::activated, this, [this]() { takeFormatFrom(m_formatPopUpButton); });
    connect(m_dimensionFormatPopUp, &QComboBox::activated, this,
            [this]() { takeDimensionFormatFrom(m_dimensionFormatPopUp); });
    // Release covers the end of a drag, actionTriggered also covers keys and clicks in the groove.
    // The latter is sent before the slider's value is updated, which does no harm because the
    // value is read only after the delay.
    connect(m_qualitySlider, &QSlider::sliderReleased, this, [this]() { takeQualityFrom(m_qualitySlider); });
    connect(m_qualitySlider, &QSlider::actionTriggered, this, [this]() { takeQualityFrom(m_qualitySlider); });
    connect(m_proportionalSizingButton, &QCheckBox::clicked, this,
            [this]() { takeProportionalSizingFrom(m_proportionalSizingButton); });
    connect(m_filenameField, &QLineEdit::editingFinished, this, [this]() { takeFileNameFrom(m_filenameField); });
    // Only what the user types counts: the sheet's own updates of the
    // other field do not feed back.
    for (QLineEdit* field : {m_filenameField, m_widthField, m_heightField, m_dpiField})
        connect(field, &QLineEdit::textEdited, this, [this, field]() { controlTextDidChange(field); });
}

// Puts the sheet in its starting state. The original's DPI and file size must be known before
// refreshResults describes them, and the dimension unit must be set before the size fields are
// filled. Except for HEIC, no preview exists yet, so OK stays disabled until an edit has produced
// one.
void EditImageController::windowDidLoad()
{
    m_originalImageDPI = truncated(m_originalImageSizeInPixels.width() * 72.0 / m_originalImageSizeInPoints.width());
    m_originalFileSize = QFileInfo(m_originalFileURL.toLocalFile()).size();
    m_filenameField->setText(hvcore::fileNameOnly(m_originalFileURL.toLocalFile()));
    const QString extension = QFileInfo(m_originalFileURL.toLocalFile()).suffix().toLower();
    // PNG keeps its format; every other accepted type, such as jp2 or heic, starts out as JPEG.
    m_formatPopUpButton->setCurrentIndex(extension == QLatin1String("png") ? kFormatPNG : kFormatJPEG);
    m_qualitySlider->setEnabled(m_formatPopUpButton->currentIndex() == kFormatJPEG);
    const qint64 quality =
        platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(kEditImageJPGCompressionKey, 75);
    m_qualitySlider->setValue(int(std::clamp<qint64>(quality, 0, 100)));
    m_proportionalSizingButton->setChecked(true);
    m_proportionalSizingButton->setEnabled(false);
    m_requestedSizeInPoints = m_originalImageSizeInPoints;
    m_requestedPercentScaling = QSizeF(100, 100);
    m_dimensionFormatPopUp->setCurrentIndex(kDimensionPoints);
    showRequestedSizeInFields();
    m_dpiField->setText(QString::number(m_originalImageDPI));
    // A HEIC photo is always converted, so its preview is there at once.
    if (extension == QLatin1String("heic"))
        regeneratePreviewImage();
    else
        refreshResults();
}

// Shows whole numbers but leaves the stored size alone: 101 pixels at 144 DPI are 50.5 points,
// shown as 50 and still resampled as 50.5 until a size is typed.
void EditImageController::showRequestedSizeInFields()
{
    const QSizeF shown =
        m_dimensionFormatPopUp->currentIndex() == kDimensionPercent ? m_requestedPercentScaling : m_requestedSizeInPoints;
    m_widthField->setText(QString::number(truncated(shown.width())));
    m_heightField->setText(QString::number(truncated(shown.height())));
}

bool EditImageController::isProportional() const
{
    return m_proportionalSizingButton && m_proportionalSizingButton->isChecked();
}

// Takes over a typed change. A file name affects only the OK button, a width or height updates
// both forms of the requested size, and the DPI field has nothing to store because regeneration
// reads it directly.
void EditImageController::controlTextDidChange(QLineEdit* field)
{
    if (!field)
        return;
    if (field == m_filenameField) {
        updateOKButton();
        return;
    }
    const QSizeF original = m_originalImageSizeInPoints;
    const bool percent = m_dimensionFormatPopUp->currentIndex() == kDimensionPercent;
    const bool width = field == m_widthField;
    if (width || field == m_heightField) {
        QLineEdit* other = width ? m_heightField : m_widthField;
        const double typed = field->text().toInt();
        // Percentages are copied as they are, since equal percentages keep the shape. Points go
        // through the original's ratio: for 400 × 300, a typed width of 200 gives a height of 300
        // / 400 * 200 = 150.
        if (isProportional()) {
            if (percent)
                other->setText(field->text());
            else
                other->setText(QString::number(truncated(width ? original.height() / original.width() * typed
                                                               : original.width() / original.height() * typed)));
        }
        const double w = m_widthField->text().toInt();
        const double h = m_heightField->text().toInt();
        if (percent) {
            m_requestedPercentScaling = QSizeF(w, h);
            // Both forms are kept in step so that switching the unit needs no conversion. At 33
            // percent, 250 points become 82.5, rounded to 83.
            m_requestedSizeInPoints =
                QSizeF(std::round(original.width() * w / 100.0), std::round(original.height() * h / 100.0));
        } else {
            m_requestedSizeInPoints = QSizeF(w, h);
            // The reverse way: 200 points typed for an original width of 400 give 50 percent.
            m_requestedPercentScaling =
                QSizeF(std::round(w * 100.0 / original.width()), std::round(h * 100.0 / original.height()));
        }
    }
    regeneratePreviewImageAfterDelay();
}

void EditImageController::cancelPendingRegeneration()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kRegenerateSelector, {});
}

// Each call replaces the request before it, so typing "250" quickly encodes the image once, half a
// second after the last key, rather than three times.
void EditImageController::regeneratePreviewImageAfterDelay()
{
    cancelPendingRegeneration();
    // The sheet is modal to its window: the wait runs in every mode.
    platform::RunLoop::main().performAfterDelay(
        this, kRegenerateSelector, kRegenerateDelaySeconds, [this]() { regeneratePreviewImage(); }, {},
        platform::RunLoopMode::Common);
}

void EditImageController::takeFormatFrom(QObject*)
{
    m_qualitySlider->setEnabled(m_formatPopUpButton->currentIndex() == kFormatJPEG);
    regeneratePreviewImageAfterDelay();
}

// Only the display changes. The requested size stays the same, so the preview remains valid and no
// regeneration is needed.
void EditImageController::takeDimensionFormatFrom(QObject*)
{
    showRequestedSizeInFields();
}

void EditImageController::takeProportionalSizingFrom(QObject*) {}

void EditImageController::takeQualityFrom(QObject*)
{
    regeneratePreviewImageAfterDelay();
}

// Runs when editing of the name ends, not at each key, so the text is not rewritten under the
// user's cursor. The field is set only if the safe form differs.
void EditImageController::takeFileNameFrom(QObject*)
{
    const QString text = m_filenameField->text();
    const QString safe = hvcore::fileSafe(text);
    if (text != safe)
        m_filenameField->setText(safe);
    updateOKButton();
}

// Rebuilds the encoded preview from the current fields and then refreshes the texts and the OK
// button, whether or not there is a result. Cancelling first keeps a direct call from being
// followed by a queued second run.
void EditImageController::regeneratePreviewImage()
{
    cancelPendingRegeneration();
    const double dpi = m_dpiField->text().toInt();
    // Rounding up gives any positive size at least one pixel: 100 points at 100 DPI are 138.9, so
    // 139 pixels. An empty DPI field counts as 0 and leads to no pixels at all.
    m_requestedSizeInPixels = QSizeF(std::ceil(m_requestedSizeInPoints.width() * dpi / 72.0),
                                     std::ceil(m_requestedSizeInPoints.height() * dpi / 72.0));
    // Dropped before the size is tested, so a refused size cannot leave the previous preview
    // available to OK.
    m_previewImageData.clear();
    const qint64 width = qint64(m_requestedSizeInPixels.width());
    const qint64 height = qint64(m_requestedSizeInPixels.height());
    // The product is computed in 64 bits, since 100,000 × 100,000 would not fit in an int. The
    // limit is tested before scaling allocates any memory.
    if (width > 0 && height > 0 && width * height <= kMaximumImagePixels && m_requestedSizeInPoints.width() > 0
        && m_requestedSizeInPoints.height() > 0) {
        QImage image = m_originalImage.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The pixels over the size in points: the file carries the resolution.
        image.setDotsPerMeterX(qRound(width * 72.0 / m_requestedSizeInPoints.width() / kMetersPerInch));
        // For 139 pixels over 100 points this is 100.08 per inch, or 3940 dots per metre. It
        // follows the rounded pixel count, so the file keeps the requested size in points.
        image.setDotsPerMeterY(qRound(height * 72.0 / m_requestedSizeInPoints.height() / kMetersPerInch));
        QBuffer buffer(&m_previewImageData);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, m_formatPopUpButton->currentIndex() == kFormatPNG ? "png" : "jpeg");
        if (m_formatPopUpButton->currentIndex() != kFormatPNG) {
            writer.setQuality(m_qualitySlider->value());
            // JPEG has no alpha channel, so the image is brought to an opaque format before it is
            // written.
            if (image.hasAlphaChannel())
                image = image.convertToFormat(QImage::Format_RGB32);
        }
        // A failed write may leave some bytes in the buffer; clearing them makes the failure look
        // like having no preview.
        if (!writer.write(image))
            m_previewImageData.clear();
    }
    refreshResults();
}

// Doubles as the suffix of the file that ok() writes, so the combo box titles must remain valid
// file extensions.
QString EditImageController::formatTitle() const
{
    return m_formatPopUpButton->currentText();
}

void EditImageController::updateOKButton()
{
    m_okButton->setEnabled(!m_previewImageData.isEmpty() && !m_filenameField->text().isEmpty());
}

// Brings the OK button and both descriptions in line with the current state. An empty preview
// hides the arrow and clears the right-hand text.
void EditImageController::refreshResults()
{
    updateOKButton();
    QString extension = QFileInfo(m_originalFileURL.toLocalFile()).suffix().toLower();
    // Makes the original's type read the same as the "jpeg" title used for the result.
    if (extension == QLatin1String("jpg"))
        extension = QStringLiteral("jpeg");
    m_originalStatsField->setText(statistics(
        "Original %@:\n%lu × %lu points\n%lu × %lu pixels at %lu DPI\n%@",
        {extension, QString::number(truncated(m_originalImageSizeInPoints.width())),
         QString::number(truncated(m_originalImageSizeInPoints.height())),
         QString::number(qint64(m_originalImageSizeInPixels.width())),
         QString::number(qint64(m_originalImageSizeInPixels.height())), QString::number(m_originalImageDPI),
         byteCount(m_originalFileSize)}));
    const bool preview = !m_previewImageData.isEmpty();
    m_arrowStatsField->setHidden(!preview);
    if (!preview) {
        m_resultingStatsField->clear();
        return;
    }
    m_resultingStatsField->setText(statistics(
        "Resulting %@:\n%lu × %lu points\n%lu × %lu pixels at %lu DPI\n%@",
        {formatTitle(), QString::number(truncated(m_requestedSizeInPoints.width())),
         QString::number(truncated(m_requestedSizeInPoints.height())),
         QString::number(truncated(m_requestedSizeInPixels.width())),
         QString::number(truncated(m_requestedSizeInPixels.height())), QString::number(m_dpiField->text().toInt()),
         byteCount(m_previewImageData.size())}));
}

// Writes the preview to the swap folder and ends the sheet. The file's location is stored before
// done(), so it is already set when the caller learns of the result.
void EditImageController::ok(QObject*)
{
    cancelPendingRegeneration();
    // Made safe again here, because typed text passes through takeFileNameFrom only when editing
    // ends.
    const QString name = hvcore::fileSafe(m_filenameField->text());
    if (!m_previewImageData.isEmpty() && !name.isEmpty()) {
        const auto asset = m_assetFigure ? m_assetFigure->asset() : nullptr;
        const auto library = asset ? asset->library() : nullptr;
        QString error;
        // Without an asset or library the folder is empty, which leaves the path empty and counts
        // as a failed write.
        const QString folder = library ? library->createSwapFolder(&error) : QString();
        const QString path = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name + QLatin1Char('.') + formatTitle();
        QFile out(path);
        // The tests run in order, so an empty path is never opened. A short write or a failed
        // flush also counts as failure, not just a file that cannot be opened.
        const bool written = !path.isEmpty() && out.open(QIODevice::WriteOnly)
            && out.write(m_previewImageData) == m_previewImageData.size() && out.flush();
        out.close();
        if (!written) {
            // Told, and nothing is swapped.
            hvcore::HVRunCriticalAlert(localizedString("Unable To Write Image"),
                                       platform::localizedFormat("The resampled image could not be written: %@",
                                                                 {path.isEmpty() ? error : out.errorString()}),
                                       localizedString("OK"));
            // Ends as a cancel, with m_resultingFileURL not set by this attempt.
            done(kEditImageReturnCancel);
            return;
        }
        m_resultingFileURL = QUrl::fromLocalFile(path);
    }
    done(kEditImageReturnOK);
}

void EditImageController::cancel(QObject*)
{
    // Keeps a queued regeneration from running after the sheet has been dismissed.
    cancelPendingRegeneration();
    done(kEditImageReturnCancel);
}

} // namespace canvas
