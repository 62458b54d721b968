/*
 * Tests a project part that keeps a file of its own in the package, using a small part whose file
 * is one text. addDataFile() registers the part and, in a reopened project, has it decode the
 * stored bytes, so the text is checked right after that call. A save writes a dirty part through
 * encodeDataFile() and then calls dataFileWasSaved(), which clears the flag. The encode counter
 * shows whether a save left the part alone.
 */
#include "TXProjectTestSupport.h"
#include "tavlocore/project/TXProjectDataFile.h"

#include <gtest/gtest.h>

namespace {

using namespace tavlocore;
using namespace projecttest;

// A part of the project with a file of its own: one line of text.
class NotePart : public TXProjectDataFile {
public:
    QString dataFileName() const override { return QStringLiteral("Note.txt"); }
    bool isDataFileDirty() const override { return dirty; }
    QByteArray encodeDataFile() const override
    {
        // Counted in a const method, hence the mutable field. The first test compares the count
        // before and after a save without changes.
        ++encodes;
        return text.toUtf8();
    }
    bool decodeDataFile(const QByteArray& data, TXError* error) override
    {
        if (data.startsWith("damaged")) {
            *error = TXError::make(QStringLiteral("test"), 1, QStringLiteral("The note is damaged."));
            return false;
        }
        text = QString::fromUtf8(data);
        return true;
    }
    void dataFileWasSaved() override { dirty = false; }

    void setText(TXProject& project, const QString& value)
    {
        text = value;
        // The flag is set before the project is told, so a project that asks at once finds the
        // part dirty.
        dirty = true;
        project.dataFileDidChange();
    }

    QString text;
    bool dirty = false;
    mutable int encodes = 0;
};

TEST(TXProjectDataFile, APartsFileIsWrittenOnlyWhenItChangedAndReadBackWhenTheProjectOpens)
{
    SavedProject saved;
    auto part = std::make_shared<NotePart>();
    saved.project->addDataFile(part);
    part->setText(*saved.project, QStringLiteral("first"));
    EXPECT_TRUE(saved.project->isEdited());
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    EXPECT_FALSE(part->isDataFileDirty());

    const int encodes = part->encodes;
    const auto before = snapshot(saved.path);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    EXPECT_EQ(part->encodes, encodes) << "an unchanged part is not written again";
    EXPECT_EQ(snapshot(saved.path), before);
    saved.project->close();

    auto reopened = reopen(saved.path);
    ASSERT_TRUE(reopened);
    auto again = std::make_shared<NotePart>();
    reopened->addDataFile(again);
    EXPECT_EQ(again->text, QStringLiteral("first"));
    EXPECT_TRUE(reopened->openingProblems().isEmpty());
    reopened->close();
}

TEST(TXProjectDataFile, ADamagedFileCostsOnlyItsPartAndIsListed)
{
    SavedProject saved;
    auto part = std::make_shared<NotePart>();
    saved.project->addDataFile(part);
    // Encoding does not look at the text, so this saves normally. Only decodeDataFile() turns it
    // down, by its first word.
    part->setText(*saved.project, QStringLiteral("damaged beyond reading"));
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.project->close();

    auto reopened = reopen(saved.path);
    ASSERT_TRUE(reopened);
    auto again = std::make_shared<NotePart>();
    reopened->addDataFile(again);
    // A refused decode returns before the text is assigned, so the new part keeps its empty
    // default.
    EXPECT_TRUE(again->text.isEmpty());
    ASSERT_EQ(reopened->openingProblems().size(), 1);
    EXPECT_EQ(reopened->openingProblems().first().localizedDescription, QStringLiteral("The note is damaged."));
    EXPECT_TRUE(reopened->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID)) << "the rest of the project opens";
    reopened->close();
}

} // namespace
