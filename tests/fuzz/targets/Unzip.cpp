// A zip archive (a backup, an imported package) unpacked into a fresh
// folder. Oracles: nothing outside the destination changes (a sentinel
// folder beside it stays as it was, no file appears anywhere else in the
// process's private folder), and every
// link the archive made resolves inside the destination.
#include "../support/FolderSnapshot.h"
#include "../support/FuzzProcess.h"

#include "platform/ZipArchive.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using tavlo::fuzz::fuzzCheck;

const QString kDestination = QStringLiteral("Destination");

// Whether every link below `folder`, followed to its end, stays in it; a
// link whose end does not exist is judged by the folder it would lie in.
bool linksStayInside(const QString& folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isSymLink())
            continue;
        QString end = info.canonicalFilePath();
        if (end.isEmpty())
            end = QFileInfo(QFileInfo(info.symLinkTarget()).absolutePath()).canonicalFilePath();
        if (end.isEmpty())
            continue;
        if (end != root && !end.startsWith(root + QLatin1Char('/')))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryDir folder;
    const QString zipPath = folder.filePath(QStringLiteral("Archive.zip"));
    {
        QFile zip(zipPath);
        fuzzCheck(zip.open(QIODevice::WriteOnly), "the archive cannot be written");
        zip.write(tavlo::fuzz::fuzzInput(data, size));
    }
    QDir(folder.path()).mkpath(QStringLiteral("Sentinel/Inside"));
    QFile sentinel(folder.filePath(QStringLiteral("Sentinel/Inside/Keep.txt")));
    if (sentinel.open(QIODevice::WriteOnly))
        sentinel.write("Nothing may change this file.\n");
    sentinel.close();

    // The whole private folder of the process, home and temporary files
    // included, but for the destination.
    const QString everything = tavlo::test::TestEnvironment::root();
    const QString destination = folder.filePath(kDestination);
    const QString skipped = QDir(everything).relativeFilePath(destination);
    const tavlo::fuzz::FolderSnapshot before = tavlo::fuzz::snapshotOfFolderWithout(everything, skipped);
    QString error;
    platform::ZipArchive::unzip(zipPath, destination, &error);
    fuzzCheck(tavlo::fuzz::snapshotOfFolderWithout(everything, skipped) == before,
              "unzipping changes files outside the destination");
    fuzzCheck(linksStayInside(folder.filePath(kDestination)), "unzipping makes a link that leads outside the destination");
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
