/*
 * Runs a picture-choosing dialog and reports through a completion how it ended. Both begin calls
 * lead to begin(), which builds a new dialog, stores the completion and returns without waiting
 * for the user. The buttons and the dialog's rejection then meet in endWithReturnCode(), which
 * takes the panel down and calls the completion. The stored completion is also the running state,
 * so a panel counts as running only while one is held. The picture itself is not passed along; it
 * is read from outputImage().
 */
#include "controls/PictureTaker.h"

#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PanelPresenter.h"
#include "tavlocore/render/TXImageFiles.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace controls {

namespace {

// Both the preview label's minimum size and the limit above which a picture is scaled down for it.
constexpr int kPreviewSize = 256;

QStringList imageExtensions()
{
    // The list follows the image plugins Qt finds at run time, so the panel offers what Qt reports
    // it can read.
    QStringList extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        extensions << QString::fromLatin1(format);
    return extensions;
}

} // namespace

PictureTaker* PictureTaker::sharedPictureTaker()
{
    // Never deleted, like the bezel: its panel must not be destroyed after
    // the application object.
    static PictureTaker* shared = new PictureTaker;
    return shared;
}

PictureTaker::PictureTaker(QObject* parent)
    : QObject(parent)
{
}

PictureTaker::~PictureTaker()
{
    // The pointer is null already if the panel went with its parent window, and deleting null does
    // nothing.
    delete m_panel.data();
}

void PictureTaker::setInputImage(const QImage& image)
{
    m_inputImage = image;
    // A new input also replaces any picture chosen earlier, so ending without a choice leaves the
    // input as the output.
    m_outputImage = image;
    showOutput();
}

void PictureTaker::setOutputImage(const QImage& image)
{
    m_outputImage = image;
    showOutput();
}

void PictureTaker::showOutput()
{
    // The label lives in the dialog, so there is none before begin() or after the dialog is
    // deleted. Images set then are only stored, and begin() shows them once the label exists.
    if (!m_preview)
        return;
    QPixmap pixmap = QPixmap::fromImage(m_outputImage);
    // Only larger pictures are scaled: 1024 by 512 becomes 256 by 128, while 100 by 80 stays as it
    // is. A null image skips scaling and leaves the label empty.
    if (!pixmap.isNull() && (pixmap.width() > kPreviewSize || pixmap.height() > kPreviewSize))
        pixmap = pixmap.scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_preview->setPixmap(pixmap);
}

void PictureTaker::beginPictureTaker(std::function<void(int)> completion)
{
    begin(nullptr, std::move(completion));
}

void PictureTaker::beginPictureTakerSheetForWindow(QWidget* window, std::function<void(int)> completion)
{
    // A sheet blocks a whole window, so any widget inside it is first resolved to its top-level
    // window.
    begin(window ? window->window() : nullptr, std::move(completion));
}

void PictureTaker::begin(QWidget* window, std::function<void(int)> completion)
{
    // This must come before the new completion is stored, so the earlier caller gets its own
    // Cancel.
    if (isRunning())
        endWithReturnCode(platform::ModalResponseCancel);
    // Removes a panel that was begun with an empty completion, which does not count as running and
    // so was not ended above.
    delete m_panel.data();

    auto* panel = new QDialog(window);
    panel->setWindowTitle(platform::localizedString("Picture"));
    panel->setWindowModality(window ? Qt::WindowModal : Qt::NonModal);
    m_preview = new QLabel(panel);
    m_preview->setMinimumSize(kPreviewSize, kPreviewSize);
    m_preview->setAlignment(Qt::AlignCenter);
    auto* choose = new QPushButton(platform::localizedString("Choose…"), panel);
    auto* cancel = new QPushButton(platform::localizedString("Cancel"), panel);
    auto* done = new QPushButton(platform::localizedString("Set"), panel);
    done->setDefault(true);
    connect(choose, &QPushButton::clicked, this, [this, choose] { chooseImage(choose); });
    connect(cancel, &QPushButton::clicked, this, [this] { endWithReturnCode(platform::ModalResponseCancel); });
    connect(done, &QPushButton::clicked, this, [this] { endWithReturnCode(platform::ModalResponseOK); });
    // Covers the ways out that bypass the buttons, such as the Escape key.
    connect(panel, &QDialog::rejected, this, [this] { endWithReturnCode(platform::ModalResponseCancel); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(done);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(m_preview);
    layout->addLayout(buttons);

    m_panel = panel;
    m_completion = std::move(completion);
    showOutput();
    panel->show();
}

void PictureTaker::chooseImage(QObject*)
{
    platform::OpenPanel open;
    open.setAllowedFileTypes(imageExtensions());
    open.setCanChooseFiles(true);
    open.setCanChooseDirectories(false);
    if (open.runModal() != platform::ModalResponseOK || open.URL().isEmpty())
        return;
    // Regular files only, bounded in pixels, as every picture from outside.
    tavlocore::TXImageReadOptions options;
    options.autoTransform = true;
    const QImage chosen = tavlocore::readImageFile(open.URL().toLocalFile(), options);
    if (chosen.isNull()) {
        // The failure is only logged; the dialog stays up with the previous output, so the user
        // can choose again.
        platform::logLine(QStringLiteral("Picture"), QStringLiteral("cannot read %1").arg(open.URL().toLocalFile()));
        return;
    }
    setOutputImage(chosen);
}

void PictureTaker::endWithReturnCode(int code)
{
    // Taken out of the member before the call, so isRunning() is already false inside the
    // completion and it may begin a new panel. A moved-from function has no defined content, hence
    // the explicit reset.
    std::function<void(int)> completion = std::move(m_completion);
    m_completion = nullptr;
    if (m_panel) {
        // Cleared before it hides, so its rejected signal ends nothing twice.
        QWidget* panel = m_panel;
        m_panel = nullptr;
        panel->hide();
        // Deletion waits for the event loop, because this often runs inside a click signal from
        // one of the panel's own buttons.
        panel->deleteLater();
    }
    if (completion)
        completion(code);
}

} // namespace controls
