/*
 * Offers a text or an image for mailing, copying, saving or opening in another application. A
 * choice by row or by identifier ends in choose(), which runs one action, and an action that
 * completes or fails reports through finish(). An image is encoded to PNG in the background from
 * construction on, and itemData() waits for that result. Mailing an image and opening an item in
 * an application go through a file in a new temporary folder. The folders are listed in one
 * process-wide list, so they can outlive the dialog and be removed later by
 * removeTemporaryFolders().
 */
#include "project/SharePickerDialog.h"

#include "platform/AtomicFile.h"
#include "platform/FilePanels.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MailComposer.h"
#include "platform/TemporaryFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace project {

namespace {

// The values are list rows, so their order must match choiceTitles() and the identifiers in
// chooseService(). Applications follow from kFixedChoiceCount, which makes the first application
// row 3.
enum FixedChoice { kEmailChoice, kCopyChoice, kSaveChoice, kFixedChoiceCount };

// Must agree with mimeType(): the same isImage() test decides both, and itemData() produces the
// matching bytes.
QString extensionFor(const canvas::SharedItem& item)
{
    return item.isImage() ? QStringLiteral("png") : QStringLiteral("txt");
}

// Main thread only.
QStringList& temporaryFolders()
{
    // Shared by all dialogs of the process, because another program may still read a file after
    // its dialog has gone.
    static QStringList folders;
    return folders;
}

void removeFolder(const QString& folder)
{
    // Deletes nothing that is not on the list, so a path that did not come from
    // writeItemToTemporaryFile() is left alone.
    if (!temporaryFolders().contains(folder))
        return;
    QString error;
    if (!platform::FileSystem::removeItem(folder, &error))
        platform::logLine(QStringLiteral("Share"), error);
    // The entry goes even when the removal failed; the failure is logged and not tried again.
    temporaryFolders().removeAll(folder);
}

} // namespace

// The initialisers rely on the order of the members: mimeType() reads m_item, so m_item must stay
// declared before m_applications.
SharePickerDialog::SharePickerDialog(const canvas::SharedItem& item, QWidget* parent)
    : QDialog(parent)
    , m_item(item)
    , m_applications(platform::applicationsForMimeTypes({mimeType()}))
{
    // The image was drawn on the main thread; only its copy is encoded.
    if (m_item.isImage())
        m_encodedImage = QtConcurrent::run([image = m_item.image] {
            // The worker holds its own copy of the image and touches no member, so the dialog may
            // be destroyed before the encoding ends.
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return bytes;
        });
    setObjectName(QStringLiteral("SharePicker"));
    setWindowTitle(platform::localizedString("Share"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    for (const QString& title : choiceTitles())
        m_list->addItem(title);
    // choiceTitles() puts the applications after the fixed choices, so application i has row
    // kFixedChoiceCount + i. Rows and titles have to stay in step, or item() would return null
    // here.
    for (int i = 0; i < m_applications.size(); ++i)
        m_list->item(kFixedChoiceCount + i)->setIcon(m_applications.at(i).icon);
    // Gives the Share button a row to act on from the start.
    m_list->setCurrentRow(0);
    layout->addWidget(m_list);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* share = buttons->addButton(platform::localizedString("Share"), QDialogButtonBox::AcceptRole);
    share->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The box's accepted signal is left unconnected on purpose of control flow: the click runs the
    // choice, and the dialog closes from finish() once the choice has succeeded.
    connect(share, &QPushButton::clicked, this, [this] { choose(m_list->currentRow()); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* row) { choose(m_list->row(row)); });
}

QString SharePickerDialog::mimeType() const
{
    return m_item.isImage() ? QStringLiteral("image/png") : QStringLiteral("text/plain");
}

QStringList SharePickerDialog::choiceTitles() const
{
    QStringList titles{platform::localizedString("Email"), platform::localizedString("Copy"),
                       platform::localizedString("Save…")};
    for (const platform::OpenWithApplication& application : m_applications)
        titles.append(application.displayName);
    return titles;
}

// Looks the applications up afresh, while a dialog keeps the list it took when it was built. An
// application listed here can therefore be unknown to chooseService(), which then returns false.
QList<SharePickerDialog::Service> SharePickerDialog::servicesForMimeType(const QString& mimeType)
{
    QList<Service> services{{QStringLiteral("email"), platform::localizedString("Email")},
                            {QStringLiteral("copy"), platform::localizedString("Copy")},
                            {QStringLiteral("save"), platform::localizedString("Save…")}};
    for (const platform::OpenWithApplication& application : platform::applicationsForMimeTypes({mimeType}))
        services.append({application.identifier, application.displayName});
    return services;
}

bool SharePickerDialog::chooseService(const QString& identifier)
{
    // Same order as FixedChoice, because the position found is used directly as the row.
    const QStringList fixed{QStringLiteral("email"), QStringLiteral("copy"), QStringLiteral("save")};
    int index = int(fixed.indexOf(identifier));
    // Runs only while nothing has matched, so a fixed identifier wins over an application's and
    // the first matching application wins over later ones. The second application gives 3 + 1 =
    // row 4.
    for (int i = 0; index < 0 && i < m_applications.size(); ++i)
        if (m_applications.at(i).identifier == identifier)
            index = kFixedChoiceCount + i;
    if (index < 0)
        return false;
    // Moves the selection too, so the list shows the choice that a failure message refers to.
    m_list->setCurrentRow(index);
    choose(index);
    return true;
}

QString SharePickerDialog::statusText() const
{
    return m_status->text();
}

void SharePickerDialog::choose(int index)
{
    // Clears the reason left by an earlier failed choice before a new one starts.
    m_status->clear();
    switch (index) {
    case kEmailChoice:
        mail();
        return;
    case kCopyChoice:
        copy();
        return;
    case kSaveChoice:
        save();
        return;
    default:
        // Row 4 with two applications passes, as 4 - 3 = 1 is below 2, while row 5 does nothing.
        // The -1 of a list without a current row also ends here without any action or signal.
        if (index >= kFixedChoiceCount && index - kFixedChoiceCount < m_applications.size())
            openWithApplication(m_applications.at(index - kFixedChoiceCount).identifier);
    }
}

// Listeners hear the outcome before the dialog closes or shows the reason. Mail and save come here
// from a callback, so this can run after choose() has returned.
void SharePickerDialog::finish(bool done, const QString& reason)
{
    emit shareFinished(done);
    if (done)
        accept();
    else
        m_status->setText(reason);
}

QByteArray SharePickerDialog::itemData() const
{
    // Text must leave here, since no encoding was started for it and m_encodedImage holds no
    // result.
    if (!m_item.isImage())
        return m_item.text.toUtf8();
    // Blocks the calling thread until the worker has finished; a large image chosen right after
    // opening can be waited for here.
    return m_encodedImage.result();
}

QString SharePickerDialog::writeItemToTemporaryFile(QString* error) const
{
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"), error);
    if (folder.isEmpty())
        return {};
    // Listed before the write, because removeFolder() ignores folders that are not on the list and
    // the failure path below depends on it.
    temporaryFolders().append(folder);
    // Keeps just the last part of the name, so "a/b.png" becomes "b.png" and the file stays inside
    // the new folder. An empty name, a hidden one or ".." is replaced by the localized "Shared"
    // with the item's extension.
    QString name = QFileInfo(m_item.fileName).fileName();
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = platform::localizedString("Shared") + QLatin1Char('.') + extensionFor(m_item);
    const QString path = QDir(folder).filePath(name);
    if (platform::writeFileAtomically(path, itemData(), error))
        return path;
    removeFolder(folder);
    return {};
}

void SharePickerDialog::removeTemporaryFolderOf(const QString& file)
{
    removeFolder(QFileInfo(file).absolutePath());
}

void SharePickerDialog::removeTemporaryFolders()
{
    // Iterates over a copy, because removeFolder() takes entries out of the list during the loop.
    for (const QString& folder : QStringList(temporaryFolders()))
        removeFolder(folder);
}

void SharePickerDialog::mail()
{
    platform::MailMessage message;
    // Drops just the last extension: "Plan.v2.png" gives the subject "Plan.v2".
    message.subject = QFileInfo(m_item.fileName).completeBaseName();
    if (m_item.isImage()) {
        QString error;
        const QString path = writeItemToTemporaryFile(&error);
        if (path.isEmpty()) {
            finish(false, error);
            return;
        }
        message.attachments.append(QUrl::fromLocalFile(path));
    } else {
        message.body = m_item.text;
    }
    // The callback may run after the dialog has been destroyed; the guarded pointer turns null
    // then.
    QPointer<SharePickerDialog> self(this);
    // The path is captured by value so that cleaning up needs no dialog.
    const QString attachment = message.attachments.isEmpty() ? QString() : message.attachments.first().toLocalFile();
    platform::composeMail(message, [self, attachment](bool composed, const QString& error) {
        // After a failure the folder is removed even if the dialog has gone. After a success it
        // stays, since the mail program may still have to read the attachment.
        if (!composed && !attachment.isEmpty())
            removeTemporaryFolderOf(attachment);
        if (self)
            self->finish(composed, error);
    });
}

void SharePickerDialog::copy()
{
    if (m_item.isImage()) {
        QApplication::clipboard()->setImage(m_item.image);
    } else {
        auto* data = new QMimeData;
        data->setText(m_item.text);
        // HTML goes beside the plain text, so the receiving program can take whichever form it
        // supports.
        if (!m_item.html.isEmpty())
            data->setHtml(m_item.html);
        // The clipboard takes ownership of the mime data, so it must not be deleted here.
        QApplication::clipboard()->setMimeData(data);
    }
    finish(true);
}

void SharePickerDialog::save()
{
    auto panel = std::make_shared<platform::SavePanel>();
    panel->setTitle(platform::localizedString("Save"));
    panel->setNameFieldStringValue(QFileInfo(m_item.fileName).fileName());
    panel->setAllowedFileTypes({extensionFor(m_item)});
    panel->setCanCreateDirectories(true);
    QPointer<SharePickerDialog> self(this);
    // The captured shared pointer keeps the panel alive as long as the callback, beyond the end of
    // save().
    panel->beginSheetModalForWindow(this, [self, panel](int response) {
        // A cancelled panel, or a target that is not a local file, leaves the picker open without
        // emitting shareFinished.
        if (!self || response != platform::ModalResponseOK || !panel->URL().isLocalFile())
            return;
        QString error;
        const bool written = platform::writeFileAtomically(panel->URL().toLocalFile(), self->itemData(), &error);
        self->finish(written, error);
    });
}

void SharePickerDialog::openWithApplication(const QString& identifier)
{
    QString error;
    const QString path = writeItemToTemporaryFile(&error);
    if (path.isEmpty()) {
        finish(false, error);
        return;
    }
    const bool launched = platform::launchApplicationWithURLs(identifier, {QUrl::fromLocalFile(path)}, &error);
    // No program received the file, so its folder need not wait for quit. After a launch it must
    // stay, because the application reads the file later.
    if (!launched)
        removeTemporaryFolderOf(path);
    finish(launched, error);
}

} // namespace project
