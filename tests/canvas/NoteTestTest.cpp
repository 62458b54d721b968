// Whether opening a file figure hands the file to the note app: a file in
// its notes bin always, an RTF document marked by its author or file tags
// only with the setting on.
#include "canvas/IdeaSpaceView.h"
#include "canvas/SniporaManagerBase.h"

#include "controls/text/rtf/Rtfd.h"
#include "platform/ExtendedAttributes.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A note app that keeps one folder as its notes bin.
class NotesBinManager : public canvas::SniporaManagerBase {
public:
    // The slash added to the bin's path keeps out siblings that merely begin alike: with a bin of
    // /tmp/x, /tmp/x/a.bin is inside and /tmp/x-a.bin is not. It also means binPath must not end
    // in a slash itself.
    bool isFileInNotesBin(const QUrl& url) const override
    {
        return url.isLocalFile() && url.toLocalFile().startsWith(binPath + QLatin1Char('/'));
    }
    QString binPath;
};

class NoteTestTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder to write to.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The shared manager and the standard defaults outlive a test, so both are put back for the
    // next one, also after a test that failed or was skipped.
    void TearDown() override
    {
        canvas::SniporaManagerBase::setShared(nullptr);
        defaults().removeObjectForKey(canvas::kSniporaDetermineIfNoteViaRTFAttributeKey);
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // An RTF file of that name with the text and author.
    QUrl rtfFile(const QString& name, const QString& author, const QString& text = QStringLiteral("Hello"))
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // EXPECT, not ASSERT, since a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf(author, text));
        // The QFile closes as the function returns, so the whole text is on disk before the caller
        // hands the URL to the view.
        return QUrl::fromLocalFile(path);
    }

    // Builds the smallest document by hand: author "Snipora Note" and text "Hello" give
    // {\rtf1\ansi{\info{\author Snipora Note}}Hello}. Nothing is escaped, so neither argument may
    // hold braces or backslashes.
    static QByteArray rtf(const QString& author, const QString& text)
    {
        QByteArray data = "{\\rtf1\\ansi";
        if (!author.isEmpty())
            data += "{\\info{\\author " + author.toLatin1() + "}}";
        return data + text.toLatin1() + "}";
    }

    QTemporaryDir folder;
    canvas::IdeaSpaceView view;
};

TEST_F(NoteTestTest, TheSettingAuthorExtensionAndContentDecide)
{
    // The rows differ from the accepted "Note.rtf" row in one respect each besides the file name,
    // so a failing row points at the condition that broke. The names are all distinct, so no row
    // overwrites another's file.
    const struct {
        const char* what;
        bool setting;
        const char* name;
        const char* author;
        const char* text;
        bool note;
    } cases[] = {
        {"setting off", false, "Off.rtf", "Snipora Note", "Hello", false},
        {"the notes author", true, "Note.rtf", "Snipora Note", "Hello", true},
        {"the other author text", true, "Notes.rtf", "Snipora Notes", "Hello", true},
        {"another author", true, "Other.rtf", "Somebody", "Hello", false},
        {"no author", true, "Plain.rtf", "", "Hello", false},
        {"the extension in capitals", true, "Upper.RTF", "Snipora Note", "Hello", false},
        {"another extension", true, "Note.txt", "Snipora Note", "Hello", false},
        {"an empty document", true, "Empty.rtf", "Snipora Note", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written in each round because the first row needs the setting off and the others need it
        // on.
        defaults().setBoolForKey(c.setting, canvas::kSniporaDetermineIfNoteViaRTFAttributeKey);
        const QUrl url =
            rtfFile(QString::fromLatin1(c.name), QString::fromLatin1(c.author), QString::fromLatin1(c.text));
        EXPECT_EQ(view.isSniporaNote(url), c.note);
    }
}

TEST_F(NoteTestTest, AnRtfdPackageIsReadByItsText)
{
    defaults().setBoolForKey(true, canvas::kSniporaDetermineIfNoteViaRTFAttributeKey);
    controls::RichTextDocument document;
    // The text must not be empty, as an empty document is refused even with the right author.
    document.text = tavlocore::TXAttributedString(QStringLiteral("Hello"));
    document.documentAttributes.insert(QLatin1String(controls::kRichTextAuthorAttribute),
                                       QStringLiteral("Snipora Note"));
    const QString path = folder.filePath(QStringLiteral("Note.rtfd"));
    // Writes a folder rather than a single file, so the view has to find text and author inside
    // the package.
    ASSERT_TRUE(controls::Rtfd::writeFolder(document, path));
    EXPECT_TRUE(view.isSniporaNote(QUrl::fromLocalFile(path)));
    EXPECT_TRUE(view.isSniporaNote(QUrl::fromLocalFile(path + QLatin1Char('/'))))
        << "a folder's URL may end in a slash";
}

TEST_F(NoteTestTest, AFileInTheNotesBinIsANoteWhateverItHolds)
{
    NotesBinManager manager;
    // The cleaned path has no trailing slash, which the prefix test in isFileInNotesBin relies on.
    manager.binPath = QDir::cleanPath(folder.path());
    canvas::SniporaManagerBase::setShared(&manager);
    // With the setting off, neither author nor tags can make a note, so a true answer comes from
    // the bin alone. The file is never even created.
    defaults().setBoolForKey(false, canvas::kSniporaDetermineIfNoteViaRTFAttributeKey);
    EXPECT_TRUE(view.isSniporaNote(QUrl::fromLocalFile(folder.filePath(QStringLiteral("anything.bin")))));
    // The suffix is joined without a slash, so this path begins with the bin's path yet lies
    // beside the folder, not in it.
    const QString elsewhere = QDir::cleanPath(folder.path() + QStringLiteral("-elsewhere.rtf"));
    EXPECT_FALSE(view.isSniporaNote(QUrl::fromLocalFile(elsewhere)));
}

TEST_F(NoteTestTest, AFileTagMarksANoteWhoseAuthorDiffers)
{
    defaults().setBoolForKey(true, canvas::kSniporaDetermineIfNoteViaRTFAttributeKey);
    // Returns the status so that the caller can tell a file system without such attributes from a
    // write that failed.
    const auto tag = [](const QUrl& url, const QByteArray& names) {
        platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
        platform::setExtendedAttribute(url.toLocalFile(), QStringLiteral("xdg.tags"), names, nullptr, &status);
        return status;
    };
    const QUrl tagged = rtfFile(QStringLiteral("Tagged.rtf"), QStringLiteral("Somebody"));
    // The list is split at the comma and the space after it does not count, so the second entry
    // matches. The author "Somebody" would not.
    const platform::ExtendedAttributeStatus status = tag(tagged, "Work, Snipora Note");
    if (status == platform::ExtendedAttributeStatus::Unsupported)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    ASSERT_EQ(status, platform::ExtendedAttributeStatus::Ok);
    EXPECT_TRUE(view.isSniporaNote(tagged));

    const QUrl emptyTagged = rtfFile(QStringLiteral("EmptyTagged.rtf"), QStringLiteral("Somebody"), QString());
    ASSERT_EQ(tag(emptyTagged, "Snipora Note"), platform::ExtendedAttributeStatus::Ok);
    EXPECT_FALSE(view.isSniporaNote(emptyTagged)) << "an empty document never is";

    const QUrl otherTag = rtfFile(QStringLiteral("OtherTag.rtf"), QStringLiteral("Somebody"));
    // The comma makes two tags, "Snipora" and "Note", and neither of them alone marks a note.
    ASSERT_EQ(tag(otherTag, "Snipora,Note"), platform::ExtendedAttributeStatus::Ok);
    EXPECT_FALSE(view.isSniporaNote(otherTag));
}

} // namespace
