// Style files (".tavloStyle", and each group's file in a repository's
// "Styles" folder), read as files from outside (unknown style keys left
// out) and as the program's own stores (kept). Oracle: styles read write a
// file, through the atomic write too, that reads back to styles writing the
// same bytes.
#include "../support/FuzzProcess.h"

#include "tavlocore/styles/TXStyleFile.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace tavlocore;
using tavlo::fuzz::fuzzCheck;

void roundTrip(const QByteArray& input, bool keepUnknownStyleKeys)
{
    TXError error;
    const std::optional<TXStyleFile::Contents> contents = TXStyleFile::readData(input, keepUnknownStyleKeys, &error);
    if (!contents)
        return;
    const QByteArray first = TXStyleFile::data(*contents);
    fuzzCheck(!first.isEmpty(), "styles read cannot be written");
    const std::optional<TXStyleFile::Contents> again = TXStyleFile::readData(first, keepUnknownStyleKeys, &error);
    fuzzCheck(again.has_value(), "a style file written from styles read cannot be read");
    fuzzCheck(again->group == contents->group && again->styles.size() == contents->styles.size(),
              "a style file loses styles when written and read");
    fuzzCheck(TXStyleFile::data(*again) == first, "a style file changes when written and read again");

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Styles.") + kTXStyleFileExtension);
    fuzzCheck(TXStyleFile::writeFile(path, *contents, &error), "styles read cannot be written to a file");
    const std::optional<TXStyleFile::Contents> fromFile = TXStyleFile::readFile(path, keepUnknownStyleKeys, &error);
    fuzzCheck(fromFile && TXStyleFile::data(*fromFile) == first, "a style file written reads back otherwise");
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
    roundTrip(input, false);
    roundTrip(input, true);
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
