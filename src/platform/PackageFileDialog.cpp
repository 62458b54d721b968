/*
 * Turns a panel request into a Qt file dialog that treats packages as files, and collects the
 * choice as a panel answer. The constructor maps the request onto the dialog's settings and keeps
 * a copy, whose allowed types may change while the dialog shows. Each confirmation passes through
 * accept(), which hands the selection to the save or the open path; that path enters a folder,
 * refuses, or stores the URLs and closes. Entering a package queues a step back out of it, which
 * can confirm the package as the choice. answer() is meant to be read once the dialog has
 * finished.
 */
#include "platform/PackageFileDialog.h"

#include "platform/Alert.h"
#include "platform/FilePackages.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace platform {

namespace {

// Lists each extension as given, in lower case and in upper case: "Png" gives "*.Png *.png *.PNG",
// while "png" gives "*.png *.PNG".
QString nameFilter(const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions) {
        // Name filters match case-sensitively on this system.
        patterns << QStringLiteral("*.") + extension;
        if (extension.toLower() != extension)
            patterns << QStringLiteral("*.") + extension.toLower();
        if (extension.toUpper() != extension)
            patterns << QStringLiteral("*.") + extension.toUpper();
    }
    // Needed when the request itself names an extension in two cases, such as "jpg" and "JPG".
    patterns.removeDuplicates();
    return localizedString("Documents") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

PackageFileDialog::PackageFileDialog(const PanelRequest& request, QWidget* parent)
    : QFileDialog(parent)
    , m_request(request)
{
    // The code below adds widgets to the dialog's own layout and relies on the accept() override,
    // which a native dialog would not provide.
    setOption(QFileDialog::DontUseNativeDialog, true);
    // acceptSave() asks through confirmReplacing() instead.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.canCreateDirectories)
        setOption(QFileDialog::ReadOnly, true);
    if (!request.title.isEmpty())
        setWindowTitle(request.title);
    if (!request.prompt.isEmpty())
        setLabelText(QFileDialog::Accept, request.prompt);
    if (request.directoryURL.isLocalFile())
        setDirectory(request.directoryURL.toLocalFile());

    if (request.kind == PanelKind::Save) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        if (!request.nameFieldStringValue.isEmpty())
            selectFile(request.nameFieldStringValue);
    } else {
        setAcceptMode(QFileDialog::AcceptOpen);
        if (request.canChooseFiles) {
            setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        } else {
            setFileMode(QFileDialog::Directory);
            setOption(QFileDialog::ShowDirsOnly, true);
        }
    }
    applyAllowedFileTypes();

    // Relies on Qt's dialog using a grid layout. With any other layout the message and the
    // accessory view are left out, and m_accessory stays null.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid && !request.message.isEmpty()) {
        auto* message = new QLabel(request.message, this);
        message->setWordWrap(true);
        // rowCount() is one past the last row, so the widget gets a new row across all columns. It
        // is read again for the accessory view, which lands below the message.
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (grid && request.accessoryView) {
        m_accessory = request.accessoryView;
        // Must be noted before addWidget(), which makes the dialog the view's parent.
        m_accessoryParent = request.accessoryView->parentWidget();
        grid->addWidget(request.accessoryView, grid->rowCount(), 0, 1, grid->columnCount());
        request.accessoryView->show();
    }

    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& path) {
        // Queued: the dialog is still entering the folder.
        QMetaObject::invokeMethod(this, [this, path] { stepOutOfPackage(path); }, Qt::QueuedConnection);
    });
}

// The accessory view is a child of the dialog by now and would be deleted with it if it were not
// handed back first.
PackageFileDialog::~PackageFileDialog()
{
    releaseAccessory();
}

// May be called more than once: the first call clears m_accessory. The pointers are QPointers, so
// a view destroyed meanwhile is skipped, and a lost or absent parent leaves the view hidden and
// without a parent.
void PackageFileDialog::releaseAccessory()
{
    if (!m_accessory)
        return;
    m_accessory->hide();
    m_accessory->setParent(m_accessoryParent);
    m_accessory = nullptr;
}

// Answers OK only when the dialog was accepted and URLs were stored; otherwise the default cancel
// result stands. The folder is reported either way.
PanelAnswer PackageFileDialog::answer() const
{
    PanelAnswer answer;
    answer.directoryURL = QUrl::fromLocalFile(directory().absolutePath());
    if (result() == QDialog::Accepted && !m_chosen.isEmpty()) {
        answer.result = ModalResponseOK;
        answer.urls = m_chosen;
    }
    return answer;
}

void PackageFileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    if (m_request.kind == PanelKind::Save)
        acceptSave(files);
    else
        acceptOpen(files);
}

// The stored request is updated too, because the checks made on accepting read the types from
// there.
void PackageFileDialog::setAllowedFileTypes(const QStringList& extensions)
{
    m_request.allowedFileTypes = extensions;
    applyAllowedFileTypes();
}

void PackageFileDialog::applyAllowedFileTypes()
{
    const QStringList& types = m_request.allowedFileTypes;
    if (m_request.kind == PanelKind::Save)
        setDefaultSuffix(types.isEmpty() ? QString() : types.first());
    if (types.isEmpty() || !m_request.canChooseFiles)
        return;
    QStringList filters{nameFilter(types)};
    if (m_request.allowsOtherFileTypes)
        filters << localizedString("All Files") + QStringLiteral(" (*)");
    setNameFilters(filters);
}

void PackageFileDialog::acceptSave(const QStringList& files)
{
    // The extension is settled first, so that the folder test, the existence test and the question
    // all concern the path that is finally answered.
    const QString path =
        pathWithAllowedExtension(files.first(), m_request.allowedFileTypes, m_request.allowsOtherFileTypes);
    const QFileInfo info(path);
    const bool package = !m_request.treatsFilePackagesAsDirectories && isFilePackage(path);
    // An existing plain folder is entered, not replaced. A package goes on as a file would, unless
    // the request treats packages as directories.
    if (info.isDir() && !package) {
        setDirectory(path);
        return;
    }
    if (!panelCanChoosePath(m_request, path)) {
        QApplication::beep();
        return;
    }
    if (info.exists() && !confirmReplacing(path))
        return;
    m_chosen = {QUrl::fromLocalFile(info.absoluteFilePath())};
    // Closes the dialog directly; QFileDialog::accept() would run its own handling of the
    // selection again.
    QDialog::accept();
}

// Works in two passes. A plain folder that may not be chosen ends the attempt before any file is
// looked at, even when it is one of several selected items.
void PackageFileDialog::acceptOpen(const QStringList& files)
{
    for (const QString& path : files) {
        const bool package = !m_request.treatsFilePackagesAsDirectories && isFilePackage(path);
        if (QFileInfo(path).isDir() && !package && !m_request.canChooseDirectories) {
            // In directory mode QFileDialog::accept() would close with the folder as the choice
            // instead of entering it.
            if (fileMode() != QFileDialog::Directory)
                QFileDialog::accept(); // enters the folder
            return;
        }
    }
    // Collected apart from m_chosen, so one refused path leaves the stored choice untouched and
    // the dialog open.
    QList<QUrl> chosen;
    for (const QString& path : files) {
        if (!panelCanChoosePath(m_request, path)) {
            QApplication::beep();
            return;
        }
        chosen << QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        if (!m_request.allowsMultipleSelection)
            break;
    }
    m_chosen = chosen;
    QDialog::accept();
}

// Undoes the entering of a package: for a package /docs/A the dialog returns to /docs with A
// selected. An open panel then accepts it at once if it may be chosen; a save panel only selects
// it. The selection must come before accept(), which reads it.
void PackageFileDialog::stepOutOfPackage(const QString& path)
{
    if (m_request.treatsFilePackagesAsDirectories || !isFilePackage(path))
        return;
    setDirectory(QFileInfo(path).absolutePath());
    selectFile(path);
    if (m_request.kind == PanelKind::Open && panelCanChoosePath(m_request, path))
        accept();
}

bool PackageFileDialog::confirmReplacing(const QString& path)
{
    const QFileInfo info(path);
    Alert alert;
    alert.setAlertStyle(AlertStyle::Warning);
    alert.setMessageText(localizedString("“%1” already exists. Do you want to replace it?").arg(info.fileName()));
    alert.setInformativeText(
        localizedString("An item with the same name already exists in “%1”. Replacing it will overwrite its current contents.")
            .arg(info.absoluteDir().dirName()));
    // The order decides the codes: Replace is added second and so answers AlertSecondButtonReturn,
    // the value compared below.
    alert.addButtonWithTitle(localizedString("Cancel"));
    alert.addButtonWithTitle(localizedString("Replace"));
    return alert.runModal() == AlertSecondButtonReturn;
}

} // namespace platform
