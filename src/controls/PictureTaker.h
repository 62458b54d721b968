#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class QLabel;
class QWidget;

namespace controls {

// The shared panel in which the user chooses a picture for an image view,
// starting from the view's image. It ends with 1 (OK) or 0 (Cancel).
class PictureTaker : public QObject {
    Q_OBJECT
public:
    static PictureTaker* sharedPictureTaker();

    explicit PictureTaker(QObject* parent = nullptr);
    ~PictureTaker() override;

    QImage inputImage() const { return m_inputImage; }
    void setInputImage(const QImage& image);
    // The picture chosen; the input image until another is chosen.
    QImage outputImage() const { return m_outputImage; }
    void setOutputImage(const QImage& image);

    QVariant valueForKey(const QString& key) const { return m_values.value(key); }
    void setValueForKey(const QVariant& value, const QString& key) { m_values.insert(key, value); }

    // A free panel, or a sheet on the window; the completion gets the code
    // once. A panel already up is ended with Cancel first.
    void beginPictureTaker(std::function<void(int)> completion);
    void beginPictureTakerSheetForWindow(QWidget* window, std::function<void(int)> completion);
    bool isRunning() const { return static_cast<bool>(m_completion); }

    // Asks for an image file (through the open panel) and takes it.
    Q_INVOKABLE void chooseImage(QObject* sender);
    void endWithReturnCode(int code);

    QWidget* panel() const { return m_panel; }

private:
    void begin(QWidget* window, std::function<void(int)> completion);
    void showOutput();

    QImage m_inputImage;
    QImage m_outputImage;
    QVariantMap m_values;
    std::function<void(int)> m_completion;
    QPointer<QWidget> m_panel;
    QPointer<QLabel> m_preview;
};

inline constexpr const char* PictureTakerShowEffectsKey = "IKPictureTakerShowEffectsKey";

} // namespace controls
