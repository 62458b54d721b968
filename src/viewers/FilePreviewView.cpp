/*
 * Shows a centred column with a file's icon, name, kind and size. The constructor creates the four
 * labels once, and each setFile call refills them; the text getters read straight back from the
 * labels, so they are empty until the first setFile.
 */
#include "viewers/FilePreviewView.h"

#include "platform/Localization.h"

#include <QDirIterator>
#include <QFile>
#include <QFileIconProvider>
#include <QIcon>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

namespace viewers {

namespace {

// A folder's size is the sum of the files at every depth, hidden ones included: files of 1000 and
// 500 bytes give 1500. Links are left out, so nothing outside the folder is counted. The walk runs
// in the calling thread, so a large folder holds up setFile.
qint64 sizeOnDisk(const QFileInfo& info)
{
    if (!info.isDir())
        return info.size();
    qint64 total = 0;
    QDirIterator it(info.filePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace

FilePreviewView::FilePreviewView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    // The stretches of 1 here and 2 at the end split the spare height: of 300 pixels, 100 go above
    // the labels and 200 below.
    layout->addStretch(1);
    m_icon = new QLabel;
    m_name = new QLabel;
    m_kind = new QLabel;
    m_size = new QLabel;
    QFont bold = m_name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_name->setFont(bold);
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* label : {m_icon, m_name, m_kind, m_size}) {
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    layout->addStretch(2);
    setAutoFillBackground(true);
}

void FilePreviewView::setFile(const QString& path, const QString& name)
{
    m_path = path;
    const QFileInfo info(path);
    const QString named = name.isEmpty() ? info.fileName() : name;
    QFile file(path);
    const QMimeType type = info.isDir() ? QMimeDatabase().mimeTypeForFile(named, QMimeDatabase::MatchExtension)
                                        : QMimeDatabase().mimeTypeForFileNameAndData(named, &file);
    // The type's own icon comes first, then its generic one; if the theme has neither, the next
    // line falls back to the platform's file icon.
    const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    m_icon->setPixmap((themed.isNull() ? QFileIconProvider().icon(info) : themed).pixmap(128, 128));
    m_name->setText(named);
    m_kind->setText(type.comment().isEmpty() ? platform::localizedString("Document") : type.comment());
    // A missing file gets an empty size, which keeps it apart from an existing empty one.
    m_size->setText(info.exists() ? QLocale().formattedDataSize(sizeOnDisk(info)) : QString());
}

QString FilePreviewView::nameText() const
{
    return m_name->text();
}

QString FilePreviewView::kindText() const
{
    return m_kind->text();
}

QString FilePreviewView::sizeText() const
{
    return m_size->text();
}

} // namespace viewers
