#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

class QVBoxLayout;

namespace platform {
struct PanelRequest;
}

namespace output {

// Image types of the image exporter; any other value is written as JPEG.
enum ExportImageType : int {
    kExportImageTypeJPEG = 0,
    kExportImageTypePNG = 1,
    kExportImageTypeTIFF = 2,
    kExportImageTypePDF = 3,
};

inline const QString kExportAccessorySettingsKey = QStringLiteral("ExportAccessorySettings");
inline const QString kExportImageTypeSetting = QStringLiteral("Image Type");
inline const QString kExportCompressionFactorSetting = QStringLiteral("Compression Factor");
inline const QString kExportScaleToMaxWidthSetting = QStringLiteral("Scale Image to Max Width");
inline const QString kExportMaxWidthSetting = QStringLiteral("Max Width");
inline const QString kExportUseIdeaSpaceSizeSetting = QStringLiteral("Use Idea Space Size");
// The user default of the JPEG extension.
inline const QString kJPEGExtensionKey = QStringLiteral("JPEG Extension");

// The image exporter's option panel: image type, JPEG quality, scaling to
// a maximum width and whole idea space or figures only, kept in the user
// defaults and in the export manifest.
class ExportAccessoryController : public QObject {
    Q_OBJECT
public:
    // Restores the stored settings.
    explicit ExportAccessoryController(QObject* parent = nullptr);
    ~ExportAccessoryController() override;

    int imageType() const { return m_imageType; }
    // The radio buttons' states do not follow: the panel shows its own
    // choice (updateUI).
    void setImageType(int type) { m_imageType = type; }
    float jpegCompressionFactor() const { return m_jpegCompressionFactor; }
    void setJpegCompressionFactor(float factor) { m_jpegCompressionFactor = factor; }
    bool scaleImageToMaxWidth() const { return m_scaleImageToMaxWidth; }
    void setScaleImageToMaxWidth(bool scale) { m_scaleImageToMaxWidth = scale; }
    int imageMaxWidth() const { return m_imageMaxWidth; }
    void setImageMaxWidth(int width) { m_imageMaxWidth = width; }
    bool useIdeaSpaceSize() const { return m_useIdeaSpaceSize; }
    void setUseIdeaSpaceSize(bool whole) { m_useIdeaSpaceSize = whole; }

    // The panel, built on the first call; null before loadAccessoryView.
    QWidget* accessoryView() const { return m_accessoryView; }
    // Builds the panel (parentless: the panel that shows it takes it) and
    // prepares it for display.
    virtual QWidget* loadAccessoryView();
    // A save panel the options sit in: its allowed type follows the image type.
    void setSavePanelRequest(platform::PanelRequest* request) { m_savePanelRequest = request; }

    void prepareForDisplay();
    virtual void updateUI();
    Q_INVOKABLE void takeImageTypeFrom(QObject* sender);
    Q_INVOKABLE void takeJPEGCompressionFactorFrom(QObject* sender);
    Q_INVOKABLE void takeScaleToMaxWidthFrom(QObject* sender);
    Q_INVOKABLE void takeWidthFrom(QObject* sender);
    Q_INVOKABLE void takeUseIdeaSpaceSizeFrom(QObject* sender);

    virtual QString settingsKey() const { return kExportAccessorySettingsKey; }
    void saveSettings();
    void restoreSettings();
    // No dictionary: the defaults of a first export (TIFF); a dictionary
    // without a key: that key's default (JPEG for the type).
    virtual void readSettingsFromPropertyListRepresentation(const std::optional<QVariantMap>& settings);
    virtual QVariantMap propertyListRepresentationOfSettings();

    // Outlets.
    QRadioButton* imageTypeJPEG() const { return m_imageTypeJPEG; }
    QRadioButton* imageTypePNG() const { return m_imageTypePNG; }
    QRadioButton* imageTypePDF() const { return m_imageTypePDF; }
    QSlider* jpegCompressionSlider() const { return m_jpegCompressionSlider; }
    QCheckBox* scaleCheckbox() const { return m_scaleCheckbox; }
    QLineEdit* scaleWidthText() const { return m_scaleWidthText; }
    QCheckBox* useIdeaSpaceSizeCheckbox() const { return m_useIdeaSpaceSizeCheckbox; }

    // The extension of an image type: "JPEG Extension" (default "jpeg") for
    // JPEG and unknown types; empty for unknown types when `strict`.
    static QString extensionForImageType(int type, bool strict = false);

protected:
    // Panels of other exporters build on these controls: the type buttons
    // (PDF only when asked), JPEG quality, scaling and whole idea space.
    void addImageControls(QWidget* view, QVBoxLayout* layout, bool withPDF);
    void enableControlsForType(int type);

    int m_imageType = kExportImageTypeTIFF;
    float m_jpegCompressionFactor = 0.8f;
    bool m_scaleImageToMaxWidth = false;
    int m_imageMaxWidth = 1024;
    bool m_useIdeaSpaceSize = false;

    QPointer<QWidget> m_accessoryView;
    QPointer<QRadioButton> m_imageTypeJPEG;
    QPointer<QRadioButton> m_imageTypePNG;
    QPointer<QRadioButton> m_imageTypePDF;
    QPointer<QSlider> m_jpegCompressionSlider;
    QPointer<QLabel> m_jpegQualityText;
    QPointer<QLabel> m_jpegLowText;
    QPointer<QLabel> m_jpegNormalText;
    QPointer<QLabel> m_jpegHighText;
    QPointer<QCheckBox> m_scaleCheckbox;
    QPointer<QLineEdit> m_scaleWidthText;
    QPointer<QCheckBox> m_useIdeaSpaceSizeCheckbox;
    platform::PanelRequest* m_savePanelRequest = nullptr;
};

} // namespace output
