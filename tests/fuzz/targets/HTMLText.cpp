// The searchable text the content index takes of an embedded file: an HTML
// page without its markup, and the same bytes as plain text (both decoded
// by the page's declared encoding). Oracle: the text stays within its bound;
// else no crash, no sanitizer report, no hang.
#include "../support/FuzzProcess.h"

#include "tavlocore/search/TXAssetTextExtractor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using tavlocore::TXAssetTextExtractor;
using tavlo::fuzz::fuzzCheck;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = tavlo::fuzz::fuzzInput(data, size);
    QTemporaryDir folder;
    // A stored file carries a generation after its name; the name it is
    // known by gives the format.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("page.html.1"));
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly) && file.write(input) == input.size(), "the page cannot be written");
    }
    for (const QString& name : {QStringLiteral("page.html"), QStringLiteral("page.txt")}) {
        const QString text = TXAssetTextExtractor::textOfFileAtPath(path, name);
        fuzzCheck(text.size() <= TXAssetTextExtractor::kMaximumTextLength, "the text of a file is longer than its bound");
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
