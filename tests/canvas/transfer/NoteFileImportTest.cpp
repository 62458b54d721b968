// Files dropped from the note app's storage come in as figures of their
// text: notes with their titles, chosen files of its files bins; a move
// takes them out of the storage and tells the note app once.
#include "../CollectionCommandsFixture.h"

#include "canvas/SniporaManagerBase.h"
#include "platform/DistributedNotifications.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavlocore;

namespace {

// The note app's storage: a notes bin and a files bin in a folder of the
// test's own.
class StorageManager : public canvas::SniporaManagerBase {
public:
    // mkpath also makes missing parent folders, so the root needs no Work folder beforehand.
    // write() relies on the bins existing, since opening a file does not create its folder.
    explicit StorageManager(const QString& root)
        : notes(root + QStringLiteral("/Work/Notes"))
        , files(root + QStringLiteral("/Work/Files"))
    {
        QDir().mkpath(notes);
        QDir().mkpath(files);
    }
    bool isFileInNotesBin(const QUrl& url) const override { return isIn(url, notes); }
    bool isFileInFilesBin(const QUrl& url) const override { return isIn(url, files); }

    const QString notes;
    const QString files;

private:
    // Plain prefix test on the path text. The added slash keeps a sibling such as
    // /Work/Notes2/a.rtf from counting as part of /Work/Notes. Nothing is resolved, so both paths
    // must be spelled the same way.
    static bool isIn(const QUrl& url, const QString& bin)
    {
        return url.isLocalFile() && url.toLocalFile().startsWith(bin + QLatin1Char('/'));
    }
};

class NoteFileImportTest : public CollectionCommandsFixture {
protected:
    void SetUp() override
    {
        CollectionCommandsFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        canvas::SniporaManagerBase::setShared(&storage);
        platform::setDistributedNotificationHandler(
            [this](const QString& name, const QString& object) { posted << name + QLatin1Char('/') + object; });
    }

    // Both registrations reach into this fixture, one through the captured this and one through
    // the address of storage. They would dangle once the fixture is destroyed, so they are dropped
    // first.
    void TearDown() override
    {
        platform::setDistributedNotificationHandler({});
        canvas::SniporaManagerBase::setShared(nullptr);
        CollectionCommandsFixture::TearDown();
    }

    // Hands the path back so a file can be created and named in one expression. The QFile closes
    // on leaving the function, so the bytes are written out before an import reads them.
    static QString write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Builds a short RTF with an info group: note("Call", "Snipora Notes", "Ann") gives
    // {\rtf1\ansi{\info{\title Call}{\author Snipora Notes}}Ann}. Nothing is escaped, so braces
    // and backslashes in the arguments would be read as RTF.
    static QByteArray note(const char* title, const char* author, const char* text)
    {
        return QByteArray("{\\rtf1\\ansi{\\info{\\title ") + title + "}{\\author " + author + "}}" + text + "}";
    }

    // Returns the paths the import did not take, in their given order; an empty result for a
    // non-empty input means everything was taken.
    QStringList take(const QStringList& paths, int operation)
    {
        return view()->preprocessPossibleSniporaNoteFiles(paths, operation, canvas::kHugePoint);
    }

    std::vector<std::shared_ptr<TXAssetFigure>> textFigures() const
    {
        std::vector<std::shared_ptr<TXAssetFigure>> found;
        for (const auto& figure : figures()) {
            if (auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure))
                found.push_back(asset);
        }
        return found;
    }

    QTemporaryDir folder;
    // Declared after folder because members are initialised in order and this one needs the
    // folder's path. Cleaning the path keeps its spelling uniform for the prefix test in isIn.
    StorageManager storage{QDir::cleanPath(folder.path())};
    QStringList posted;
};

} // namespace

TEST_F(NoteFileImportTest, MovedNotesBecomeTheirTextWithABoldTitleAndLeaveTheStorageTellingTheAppOnce)
{
    const QString shopping = write(storage.notes + QStringLiteral("/Shopping.rtf"),
                                   note("Shopping", "Snipora Note", "Milk and eggs"));
    const QString other = write(storage.notes + QStringLiteral("/Call.rtf"), note("Call", "Snipora Notes", "Ann"));
    const QString markdown = write(storage.notes + QStringLiteral("/List.md"), "- a\n- b\n");
    const QString elsewhere = write(folder.filePath(QStringLiteral("Outside.rtf")), note("Out", "Snipora Note", "x"));

    const QStringList left = take({shopping, markdown, other, elsewhere}, kTXFileTransferOperationMove);
    EXPECT_EQ(left, (QStringList{markdown, elsewhere})) << "Markdown notes and outside files go on";

    ASSERT_EQ(textFigures().size(), 2u);
    const TXAttributedString text = textFigures().front()->activeText();
    EXPECT_EQ(text.string(), QStringLiteral("Shopping\nMilk and eggs"));
    EXPECT_TRUE(text.attributesAtIndex(0).isBold());
    // "Shopping" fills indexes 0 to 7 and the line break is 8, so "Milk" is found at 9, the first
    // character that must not be bold.
    EXPECT_FALSE(text.attributesAtIndex(int(text.string().indexOf(QStringLiteral("Milk")))).isBold());
    EXPECT_EQ(textFigures().back()->activeText().string(), QStringLiteral("Call\nAnn"));
    EXPECT_FALSE(QFile::exists(shopping));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(QFile::exists(markdown));
    EXPECT_TRUE(QFile::exists(elsewhere));
    // Two notes were moved, yet the list must hold a single entry: comparing the whole list checks
    // the message and the count together.
    EXPECT_EQ(posted, QStringList{QStringLiteral("SniporaCommand/refresh")});
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Add Figures"));
}

TEST_F(NoteFileImportTest, ACopiedNoteStaysAndTheTitleFollowsTheSettings)
{
    setDefault(false, QStringLiteral("Snipora Note Bold Title"));
    const QString path =
        write(storage.notes + QStringLiteral("/Plain.rtf"), note("Plain title", "Snipora Note", "Body"));
    EXPECT_TRUE(take({path}, kTXFileTransferOperationCopy).isEmpty());
    ASSERT_EQ(textFigures().size(), 1u);
    EXPECT_EQ(textFigures().front()->activeText().string(), QStringLiteral("Plain title\nBody"));
    EXPECT_FALSE(textFigures().front()->activeText().attributesAtIndex(0).isBold());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(posted.isEmpty()) << "nothing left the storage";

    // The copy left the file in place, so the same path can be imported again. The new figure
    // comes last, which is why back() is read from here on. Bold is still off, but that no longer
    // matters without a title.
    setDefault(false, QStringLiteral("Snipora Note Prepend Title"));
    EXPECT_TRUE(take({path}, kTXFileTransferOperationCopy).isEmpty());
    EXPECT_EQ(textFigures().back()->activeText().string(), QStringLiteral("Body"));

    const QString stranger =
        write(storage.notes + QStringLiteral("/Letter.rtf"), note("Letter", "Somebody", "Dear Ann"));
    // The title setting is switched on again so that only the author, "Somebody", can be the
    // reason for the missing title.
    setDefault(true, QStringLiteral("Snipora Note Prepend Title"));
    EXPECT_TRUE(take({stranger}, kTXFileTransferOperationCopy).isEmpty());
    EXPECT_EQ(textFigures().back()->activeText().string(), QStringLiteral("Dear Ann"))
        << "only the note app's notes get their title";
}

TEST_F(NoteFileImportTest, FilesBinsGiveTheTextOfTheNamedExtensionsOnly)
{
    setDefault(QStringLiteral("txt, log"), QStringLiteral("Snipora Extensions to Text Figures"));
    const QString text = write(storage.files + QStringLiteral("/readme.txt"), "Read me");
    // These three bytes are the UTF-8 byte order mark. It must not turn up in the figure's text,
    // so the expected string is just "started".
    const QString log = write(storage.files + QStringLiteral("/run.log"), "\xEF\xBB\xBF" "started");
    const QString upper = write(storage.files + QStringLiteral("/LOUD.TXT"), "shout");
    const QString picture = write(storage.files + QStringLiteral("/photo.png"), "png");
    const QString empty = write(storage.notes + QStringLiteral("/empty.txt"), "");

    EXPECT_EQ(take({text, log, upper, picture, empty}, kTXFileTransferOperationMove),
              (QStringList{upper, picture, empty}))
        << "the extension as written; an empty note goes on as a file";
    ASSERT_EQ(textFigures().size(), 2u);
    EXPECT_EQ(textFigures().front()->activeText().string(), QStringLiteral("Read me"));
    EXPECT_EQ(textFigures().back()->activeText().string(), QStringLiteral("started")) << "the mark names the encoding";
    EXPECT_FALSE(QFile::exists(text));
    EXPECT_TRUE(QFile::exists(empty));
    EXPECT_EQ(posted.size(), 1);
}

TEST_F(NoteFileImportTest, WithoutTheNoteAppNothingIsTaken)
{
    // Undoes the registration made in SetUp. The storage object itself stays alive and still
    // supplies the folder to write into.
    canvas::SniporaManagerBase::setShared(nullptr);
    const QString path = write(storage.notes + QStringLiteral("/Shopping.rtf"), note("S", "Snipora Note", "Milk"));
    EXPECT_EQ(take({path}, kTXFileTransferOperationMove), QStringList{path});
    EXPECT_TRUE(figures().empty());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(take({}, kTXFileTransferOperationMove).isEmpty());
}
