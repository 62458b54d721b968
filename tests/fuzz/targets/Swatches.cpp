// Colour swatch files users import: Adobe Swatch Exchange (".ase") and the
// swatch text (".tavloColorSwatch"); every input goes through both readers.
// Oracles: a file a reader takes gives at least one valid colour, within
// the bounds; imported into a personal repository of its own, it becomes
// one swatch with the file's name and colours, which a manager reading the
// repository afresh finds as it was.
#include "../support/FuzzProcess.h"

#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/swatches/TXColorSwatchFiles.h"
#include "tavlocore/swatches/TXColorSwatchManager.h"

#include "hvcore/ColorStrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

using namespace tavlocore;
using tavlo::fuzz::fuzzCheck;

const QString kFileName = QStringLiteral("Palette");

void checkImport(const QByteArray& input, const QString& extension, const TXColorSwatchFileContents& contents)
{
    fuzzCheck(!contents.colors.isEmpty() && contents.colors.size() <= TXColorSwatchFiles::kMaximumColorCount,
              "a swatch file gives no colours or too many");
    fuzzCheck(!contents.colors.contains(QColor()), "a swatch file gives an invalid colour");
    fuzzCheck(contents.name.size() <= TXColorSwatchFiles::kMaximumNameLength, "a swatch file's name is too long");

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(kFileName + QLatin1Char('.') + extension);
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly) && file.write(input) == input.size(), "the swatch file cannot be written");
    }
    const TXRepositoryManager repositories(QDir(folder.path()).filePath(QStringLiteral("Bundled")),
                                           QDir(folder.path()).filePath(QStringLiteral("Personal")));
    TXColorSwatchManager manager(repositories);
    QString error;
    fuzzCheck(manager.importColorSwatchFromFile(path, &error), "a swatch file that reads cannot be imported");

    const QString name = contents.name.trimmed().isEmpty() ? kFileName : contents.name.trimmed();
    QStringList colors;
    for (const QColor& color : contents.colors)
        colors.append(hvcore::stringForColor(color));
    const QVariantMap expected{{kTXColorSwatchNameKey, name}, {kTXColorSwatchColorStringsKey, colors}};
    fuzzCheck(manager.personalSwatches() == QList<QVariantMap>{expected}, "an imported swatch is not the file's");
    TXColorSwatchManager again(repositories);
    fuzzCheck(again.personalSwatches() == QList<QVariantMap>{expected}, "an imported swatch reads back otherwise");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = tavlo::fuzz::fuzzInput(data, size);
    QString error;
    if (const auto contents = TXColorSwatchFiles::readAdobeSwatchExchange(input, &error))
        checkImport(input, QStringLiteral("ase"), *contents);
    if (const auto contents = TXColorSwatchFiles::readColorSwatchText(input, &error)) {
        fuzzCheck(contents->name.isEmpty(), "a swatch text gives a name");
        checkImport(input, QStringLiteral("tavloColorSwatch"), *contents);
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
