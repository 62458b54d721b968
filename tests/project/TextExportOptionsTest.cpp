/*
 * Exercises the option panel shown for a text export in three formats, through the user defaults
 * that carry its state from one panel to the next. A view is built for a format, its checkboxes
 * are found by defaults key, and applying it writes their states back and adds the matching bits
 * to the export info. The defaults are shared by the whole process, so the fixture clears the keys
 * around each of its tests. The naming of the Markdown assets folder is checked apart from this,
 * with both inputs passed in.
 */
#include "project/TextExportOptions.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLayout>

#include <memory>

using namespace project;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// A test that writes a further key has to list it here, or its value stays in the shared defaults
// and decides how later panels start.
const QStringList kAllKeys = {kExportTextIncludeNoteKey,       kExportTextIncludeMetaKey,
                              kExportRichTextIncludeNoteKey,   kExportRichTextIncludeMetaKey,
                              kExportRichTextIncludeImagesKey, kExportMarkdownIncludeNoteKey,
                              kExportMarkdownIncludeMetaKey,   kExportMarkdownIncludeAssetsKey};

class TextExportOptionsTest : public testing::Test {
protected:
    // Clearing before as well as after keeps values left by an interrupted run from ticking boxes
    // that the tests expect to be off.
    void SetUp() override { forget(); }
    void TearDown() override { forget(); }
    static void forget()
    {
        for (const QString& key : kAllKeys)
            defaults().removeObjectForKey(key);
    }
};

// Titles come in the order of the child widgets and the comparison respects it, so swapping two
// checkboxes fails the test just as a missing one does.
QStringList titlesOf(QWidget* view)
{
    QStringList titles;
    for (const QCheckBox* box : view->findChildren<QCheckBox*>())
        titles << box->text();
    return titles;
}

TEST_F(TextExportOptionsTest, EachFormatShowsItsCheckboxesInsideTenPoints)
{
    const struct {
        TextExportFormat format;
        QStringList titles;
    } cases[] = {
        {TextExportFormat::PlainText, {"Include figure notes", "Include figure meta"}},
        {TextExportFormat::RichText, {"Include figure notes", "Include figure meta", "Include images"}},
        {TextExportFormat::Markdown,
         {"Include figure notes", "Include figure meta",
          "Export images and other assets to a folder in this location"}},
    };
    for (const auto& c : cases) {
        // The view comes without a parent, so nothing else deletes it; the unique_ptr owns it and
        // takes the checkboxes along.
        const std::unique_ptr<QWidget> view(makeTextExportOptionsView(c.format));
        EXPECT_EQ(titlesOf(view.get()), c.titles);
        EXPECT_EQ(view->layout()->contentsMargins(), QMargins(10, 10, 10, 10));
        EXPECT_EQ(view->parent(), nullptr);
        for (const QCheckBox* box : view->findChildren<QCheckBox*>())
            EXPECT_FALSE(box->isChecked()) << "unset keys read as off";
    }
}

// Notes on, meta off: both are stored, and only the notes bit is added; the
// next panel starts from what was stored.
TEST_F(TextExportOptionsTest, ConfirmedStatesAreStoredAndOnlyTheirBitsAdded)
{
    std::unique_ptr<QWidget> view(makeTextExportOptionsView(TextExportFormat::PlainText));
    textExportOptionCheckbox(view.get(), kExportTextIncludeNoteKey)->setChecked(true);
    tavlocore::TXTextExportInfo info = textExportInfoForFormat(TextExportFormat::PlainText);
    applyTextExportOptions(view.get(), TextExportFormat::PlainText, info);
    EXPECT_EQ(info.options(), quint32(tavlocore::kTXTextExportIncludeNotes));
    EXPECT_TRUE(defaults().boolForKey(kExportTextIncludeNoteKey));
    // An unset key also reads as false, so the bool alone could not tell a stored "off" from
    // nothing stored; the valid object does.
    EXPECT_TRUE(defaults().objectForKey(kExportTextIncludeMetaKey).isValid()) << "off is stored too";
    EXPECT_FALSE(defaults().boolForKey(kExportTextIncludeMetaKey));

    // Both panels share nothing but the defaults here, so a ticked box in the second one proves
    // the round trip through them.
    view.reset(makeTextExportOptionsView(TextExportFormat::PlainText));
    EXPECT_TRUE(textExportOptionCheckbox(view.get(), kExportTextIncludeNoteKey)->isChecked());
    EXPECT_FALSE(textExportOptionCheckbox(view.get(), kExportTextIncludeMetaKey)->isChecked());
}

TEST_F(TextExportOptionsTest, FormatsStartAsTheirKindOfText)
{
    EXPECT_TRUE(textExportInfoForFormat(TextExportFormat::RichText).wantsRichText());
    EXPECT_TRUE(textExportInfoForFormat(TextExportFormat::Markdown).wantsMarkdown());
    const tavlocore::TXTextExportInfo plain = textExportInfoForFormat(TextExportFormat::PlainText);
    EXPECT_FALSE(plain.wantsRichText());
    EXPECT_TRUE(plain.format().isEmpty());
}

TEST_F(TextExportOptionsTest, RichTextImagesAddTheImagesBitAndMarkdownAssetsAddNone)
{
    std::unique_ptr<QWidget> rich(makeTextExportOptionsView(TextExportFormat::RichText));
    textExportOptionCheckbox(rich.get(), kExportRichTextIncludeImagesKey)->setChecked(true);
    tavlocore::TXTextExportInfo info = textExportInfoForFormat(TextExportFormat::RichText);
    applyTextExportOptions(rich.get(), TextExportFormat::RichText, info);
    EXPECT_EQ(info.options(), quint32(tavlocore::kTXTextExportIncludeImages));

    std::unique_ptr<QWidget> markdown(makeTextExportOptionsView(TextExportFormat::Markdown));
    textExportOptionCheckbox(markdown.get(), kExportMarkdownIncludeAssetsKey)->setChecked(true);
    // A fresh info replaces the rich text one; otherwise its images bit would still be set and the
    // zero below could not hold.
    info = textExportInfoForFormat(TextExportFormat::Markdown);
    applyTextExportOptions(markdown.get(), TextExportFormat::Markdown, info);
    EXPECT_EQ(info.options(), 0u) << "the folder's bits wait for its access check";
    EXPECT_TRUE(defaults().boolForKey(kExportMarkdownIncludeAssetsKey));
}

// Each "%@" takes the file's name without its last suffix, so "Trip.2024.markdown" gives
// "Trip.2024", while "%d" and "%s" stay as typed. A blank setting yields the bare name. A setting
// with a slash, or "..", would lead out of one folder and is dropped whole for "%@ Assets", hence
// "Notes Assets".
TEST(MarkdownAssetsFolderName, FillsOnlyThePlaceholderAndStaysOneFolder)
{
    const struct {
        QString setting;
        QString file;
        QString folder;
    } cases[] = {
        {"%@ Assets", "/home/u/Notes.md", "Notes Assets"},
        {"media", "/home/u/Notes.md", "media"},
        {"", "/home/u/Notes.md", "Notes"},
        {"   ", "/home/u/Notes.md", "Notes"},
        {"%@-%@ %d %s", "/home/u/Notes.md", "Notes-Notes %d %s"},
        {"../elsewhere", "/home/u/Notes.md", "Notes Assets"},
        {"a/b", "/home/u/Notes.md", "Notes Assets"},
        {"..", "/home/u/Notes.md", "Notes Assets"},
        {"%@ Assets", "/home/u/Trip.2024.markdown", "Trip.2024 Assets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        EXPECT_EQ(markdownAssetsFolderName(c.setting, c.file), c.folder);
    }
}

} // namespace
