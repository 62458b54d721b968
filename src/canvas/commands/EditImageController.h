#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QSizeF>
#include <QUrl>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace tavlocore {
class TXAssetFigure;
}

namespace canvas {

// The user default the quality slider starts at (integer, 75 when unset).
inline const QString kEditImageJPGCompressionKey = QStringLiteral("Edit Image JPG Compression");
// The sheet's answers.
inline constexpr int kEditImageReturnOK = 1000;
inline constexpr int kEditImageReturnCancel = 1002;

// The edit-image sheet: the picture of an image figure converted to JPEG or
// PNG at a new size and resolution, with the sizes, resolution and file size
// of the original and the result; OK writes the result into a private
// folder of the project. The width and height keep the original's
// proportions. The preview is made half a second after the last change.
class EditImageController : public QDialog {
    Q_OBJECT
public:
    // Null when the file is no accepted picture ("png", "jpg", "jpeg", "jp2",
    // "heic") or its picture cannot be read or has no width or height.
    static EditImageController* defaultViewControllerForAssetFigure(const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                                                                    QWidget* parent);
    static bool isAcceptedImageFile(const QString& path);

    // Outlets.
    QLineEdit* filenameField() const { return m_filenameField; }
    QComboBox* formatPopUpButton() const { return m_formatPopUpButton; }
    QSlider* qualitySlider() const { return m_qualitySlider; }
    QLineEdit* widthField() const { return m_widthField; }
    QLineEdit* heightField() const { return m_heightField; }
    QLineEdit* dpiField() const { return m_dpiField; }
    QCheckBox* proportionalSizingButton() const { return m_proportionalSizingButton; }
    QComboBox* dimensionFormatPopUp() const { return m_dimensionFormatPopUp; }
    QLabel* originalStatsField() const { return m_originalStatsField; }
    QLabel* arrowStatsField() const { return m_arrowStatsField; }
    QLabel* resultingStatsField() const { return m_resultingStatsField; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    std::shared_ptr<tavlocore::TXAssetFigure> assetFigure() const { return m_assetFigure; }
    QUrl originalFileURL() const { return m_originalFileURL; }
    QSizeF originalImageSizeInPixels() const { return m_originalImageSizeInPixels; }
    QSizeF originalImageSizeInPoints() const { return m_originalImageSizeInPoints; }
    qint64 originalImageDPI() const { return m_originalImageDPI; }
    qint64 originalFileSize() const { return m_originalFileSize; }
    QSizeF requestedSizeInPoints() const { return m_requestedSizeInPoints; }
    QSizeF requestedSizeInPixels() const { return m_requestedSizeInPixels; }
    QSizeF requestedPercentScaling() const { return m_requestedPercentScaling; }
    const QByteArray& previewImageData() const { return m_previewImageData; }
    QUrl resultingFileURL() const { return m_resultingFileURL; }

    Q_INVOKABLE void ok(QObject* sender);
    Q_INVOKABLE void cancel(QObject* sender);
    Q_INVOKABLE void takeFormatFrom(QObject* sender);
    Q_INVOKABLE void takeDimensionFormatFrom(QObject* sender);
    // The proportions always hold.
    Q_INVOKABLE void takeProportionalSizingFrom(QObject* sender);
    Q_INVOKABLE void takeQualityFrom(QObject* sender);
    Q_INVOKABLE void takeFileNameFrom(QObject* sender);
    // A text field the user typed in.
    void controlTextDidChange(QLineEdit* field);
    bool isProportional() const;
    void regeneratePreviewImageAfterDelay();
    void regeneratePreviewImage();
    void refreshResults();

private:
    EditImageController(const std::shared_ptr<tavlocore::TXAssetFigure>& figure, const QString& path,
                        const QImage& image, double fileDPI, QWidget* parent);
    void buildInterface();
    void windowDidLoad();
    void cancelPendingRegeneration();
    void showRequestedSizeInFields();
    void updateOKButton();
    QString formatTitle() const;

    QLineEdit* m_filenameField = nullptr;
    QComboBox* m_formatPopUpButton = nullptr;
    QSlider* m_qualitySlider = nullptr;
    QLineEdit* m_widthField = nullptr;
    QLineEdit* m_heightField = nullptr;
    QLineEdit* m_dpiField = nullptr;
    QCheckBox* m_proportionalSizingButton = nullptr;
    QComboBox* m_dimensionFormatPopUp = nullptr;
    QLabel* m_originalStatsField = nullptr;
    QLabel* m_arrowStatsField = nullptr;
    QLabel* m_resultingStatsField = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

    std::shared_ptr<tavlocore::TXAssetFigure> m_assetFigure;
    QUrl m_originalFileURL;
    QImage m_originalImage;
    QSizeF m_originalImageSizeInPixels;
    QSizeF m_originalImageSizeInPoints;
    qint64 m_originalImageDPI = 72;
    qint64 m_originalFileSize = 0;
    QSizeF m_requestedSizeInPoints;
    QSizeF m_requestedSizeInPixels;
    QSizeF m_requestedPercentScaling;
    QByteArray m_previewImageData;
    QUrl m_resultingFileURL;
};

} // namespace canvas
