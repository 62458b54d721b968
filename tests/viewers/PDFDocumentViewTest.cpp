/*
 * Generates PDFs, opens them in a PDF view and checks paging, scrolling, drawing, text selection,
 * markup and saving. The generated text names its own page and line, so a selected string proves
 * where it came from. Markup tests select first and then mark up; after a save they load the file
 * afresh with Poppler to see what was really written. The fixture converts page points to widget
 * positions for the mouse tests, and a folder lock provokes a failing save.
 */
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "support/FolderFixture.h"
#include "viewers/PDFDocumentView.h"
#include "viewers/PDFPagesWidget.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <poppler-annotation.h>
#include <poppler-qt6.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>

namespace {

using viewers::PDFDocumentView;
using viewers::PDFPagesWidget;

constexpr QSizeF kPageSize(300, 400);
constexpr int kLinesPerPage = 4;

QString lineText(int page, int line)
{
    return QStringLiteral("Page %1 line %2").arg(page + 1).arg(line + 1);
}

// Pages of a few lines of text each: "Page 1 line 1" and so on.
bool writeTextPDF(const QString& path, int pages)
{
    QPdfWriter writer(path);
    // At 72 dots per inch one drawing unit is one point, so the coordinates below are page points.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(kPageSize, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        // The writer starts out with its first page, so a new one is needed just before the second
        // and later pages.
        if (page > 0)
            writer.newPage();
        // The baselines lie at 50, 90, 130 and 170 points. The mouse tests aim a few points above
        // them to hit the text.
        for (int line = 0; line < kLinesPerPage; ++line)
            painter.drawText(QPointF(30, 50 + 40 * line), lineText(page, line));
    }
    // Ending the painter finishes the PDF, and its result becomes the result of the function.
    return painter.end();
}

struct Markup {
    Poppler::HighlightAnnotation::HighlightType type;
    QString colour;
    friend bool operator==(const Markup&, const Markup&) = default;
};

// GoogleTest finds this operator through the type's namespace and uses it to print readable values
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Markup& markup)
{
    return out << int(markup.type) << ' ' << markup.colour.toStdString();
}

// Lists the text markup in the order of the page's annotations, so expected lists depend on that
// order too.
std::vector<Markup> markupOfPage(const Poppler::Document& document, int index)
{
    std::vector<Markup> result;
    const std::unique_ptr<Poppler::Page> page = document.page(index);
    for (const auto& annotation : page->annotations()) {
        if (annotation->subType() != Poppler::Annotation::AHighlight)
            continue;
        // Poppler uses this one class for highlight, underline, strike-out and squiggly marks;
        // highlightType tells them apart. The subtype check above makes the cast valid.
        const auto* markup = static_cast<const Poppler::HighlightAnnotation*>(annotation.get());
        result.push_back({markup->highlightType(), markup->style().color().name()});
    }
    return result;
}

std::vector<Markup> markupOfFile(const QString& path, int index)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // An empty list would look like a page without markup, so a file that does not load yields an
    // entry whose colour is no "#rrggbb" name.
    if (!document)
        return {{Poppler::HighlightAnnotation::Squiggly, "unreadable"}};
    return markupOfPage(*document, index);
}

// Makes a folder refuse new files for as long as it lives, also for root.
class LockedFolder {
public:
    explicit LockedFolder(const QString& path)
        : m_path(path.toLocal8Bit())
    {
        ::chmod(m_path.constData(), 0555);
        // For an ordinary user the changed mode is enough. The early return leaves m_fd at -1, and
        // the destructor then skips the flag work.
        if (::access(m_path.constData(), W_OK) != 0)
            return;
        // Root writes to read-only folders; an immutable one stops it.
        m_fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // The flags are kept as they were, so the destructor can put back exactly that set. If
            // a call fails, for example on a file system without such flags, the folder may stay
            // writable, which refusesFiles() reports.
            m_flags = flags;
            flags |= FS_IMMUTABLE_FL;
            m_immutable = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~LockedFolder()
    {
        // The immutable flag has to go first: while it is set, the chmod below would fail. It also
        // needs the descriptor, which is closed afterwards.
        if (m_immutable)
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        if (m_fd >= 0)
            ::close(m_fd);
        ::chmod(m_path.constData(), 0755);
    }
    // Tries to create a file and does not trust the mode bits, which do not bind root. A probe
    // that succeeds is deleted again, so folder listings stay as they were.
    bool refusesFiles() const
    {
        const QByteArray probe = m_path + "/probe";
        const int fd = ::open(probe.constData(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }

private:
    QByteArray m_path;
    int m_fd = -1;
    int m_flags = 0;
    bool m_immutable = false;
};

class PDFDocumentViewTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        m_view.resize(500, 700);
        m_view.show();
        // Tests read viewport sizes and grab pictures, so they have to wait for the window. A
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    // Writes a new file and loads it into the shared view, replacing the document shown before.
    // Tests that open several files pass different names.
    QString openTextPDF(int pages, const QString& name = QStringLiteral("document.pdf"))
    {
        const QString file = path(name);
        EXPECT_TRUE(writeTextPDF(file, pages));
        QString error;
        EXPECT_TRUE(m_view.openFile(file, &error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        return file;
    }

    // The cast is unchecked and relies on the scroll area holding the pages widget.
    PDFPagesWidget* pages() const { return static_cast<PDFPagesWidget*>(m_view.scrollArea()->widget()); }

    // Where a point of a page (in points) lies in the pages widget.
    QPoint pointOnPage(int page, const QPointF& point) const
    {
        // At a scale of 2 the page point (20, 45) lies 40 pixels right of and 90 below the page's
        // top left corner.
        return pages()->rectOfPage(page).topLeft() + (point * pages()->scale()).toPoint();
    }

    // The characters of a line of the fixture, counted in the page's text.
    static std::pair<int, int> rangeOfLine(int page, int line)
    {
        int start = 0;
        for (int before = 0; before < line; ++before)
            start += int(lineText(page, before).size()) + 1;
        return {start, int(lineText(page, line).size())};
    }

    void selectLine(int page, int line)
    {
        const auto [start, length] = rangeOfLine(page, line);
        m_view.selectRange(page, start, length);
        // Comparing the text confirms that the offsets counted by rangeOfLine fit the text the
        // view extracts.
        ASSERT_EQ(m_view.selectedText(), lineText(page, line));
    }

    PDFDocumentView m_view;
};

TEST_F(PDFDocumentViewTest, OpensAndJumpsToPagesInEveryDisplayMode)
{
    openTextPDF(12);
    EXPECT_EQ(m_view.pageCount(), 12);
    EXPECT_EQ(m_view.displayMode(), 1);
    EXPECT_TRUE(m_view.autoScales());

    struct Case {
        int mode;
        bool continuous;
        bool twoUp;
    };
    // Modes 1 and 3 scroll through all pages, while 0 and 2 show one page or one spread. Modes 2
    // and 3 put two pages side by side.
    for (const Case& c : {Case{1, true, false}, Case{0, false, false}, Case{2, false, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.mode);
        m_view.setDisplayMode(c.mode);
        m_view.goToPage(0);
        // Created after the jump to page 0, so it counts the signals of the next jump alone, which
        // must be exactly one.
        QSignalSpy pageChanges(&m_view, &PDFDocumentView::currentPageChanged);
        m_view.goToPage(6);
        EXPECT_EQ(m_view.currentPageIndex(), 6);
        ASSERT_EQ(pageChanges.size(), 1);
        EXPECT_EQ(pageChanges.first().first().toInt(), 6);

        // The scroll bar values are the viewport's offset in the pages widget, so this rectangle
        // can be compared with rectOfPage.
        const QRect visible(QPoint(m_view.scrollArea()->horizontalScrollBar()->value(),
                                   m_view.scrollArea()->verticalScrollBar()->value()),
                            m_view.scrollArea()->viewport()->size());
        EXPECT_TRUE(visible.intersects(pages()->rectOfPage(6)));
        // Pages out of the shown spread are not laid out at all.
        EXPECT_EQ(pages()->rectOfPage(0).isEmpty(), !c.continuous);
        // Spreads start at even indexes, so 6 and 7 share a row in two-up modes. With single
        // pages, 7 lies lower when continuous and has an empty rectangle otherwise.
        const QRect partner = pages()->rectOfPage(7);
        EXPECT_EQ(!partner.isEmpty() && partner.top() == pages()->rectOfPage(6).top(), c.twoUp);

        // Past the last page is the last page.
        m_view.goToPage(99);
        // Index 11 is the second page of the spread 10 and 11, yet it is reported itself and not
        // the spread's first page.
        EXPECT_EQ(m_view.currentPageIndex(), 11);
    }
}

TEST_F(PDFDocumentViewTest, OnePageAtATimeTurnsWithTheKeysAndTheWheel)
{
    openTextPDF(5);
    struct Case {
        int mode;
        int step;
    };
    // A spread turns by two pages, so the first key press goes from 0 to 2. With five pages, index
    // 4 is the last one in both modes.
    for (const Case& c : {Case{0, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.mode);
        m_view.setDisplayMode(c.mode);
        m_view.goToPage(0);
        QTest::keyClick(pages(), Qt::Key_PageDown);
        EXPECT_EQ(m_view.currentPageIndex(), c.step);
        QTest::keyClick(pages(), Qt::Key_PageUp);
        EXPECT_EQ(m_view.currentPageIndex(), 0);

        // The whole page fits, so the wheel turns it at once.
        QWidget* viewport = m_view.scrollArea()->viewport();
        // An angle delta of -120 is one notch of a common wheel, turned downwards.
        QWheelEvent down(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &down);
        EXPECT_EQ(m_view.currentPageIndex(), c.step);
        m_view.goToPage(4);
        QTest::keyClick(pages(), Qt::Key_PageDown);
        EXPECT_EQ(m_view.currentPageIndex(), 4) << "no page after the last";
    }

    // Continuous pages scroll with the keys.
    m_view.setDisplayMode(1);
    // Back to the top, so that a scroll value above 0 can come from nothing but the two key
    // presses.
    m_view.goToPage(0);
    QTest::keyClick(pages(), Qt::Key_PageDown);
    QTest::keyClick(pages(), Qt::Key_PageDown);
    EXPECT_GT(m_view.scrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_GT(m_view.currentPageIndex(), 0);
}

TEST_F(PDFDocumentViewTest, ScrollingAndFittingFollowThePages)
{
    openTextPDF(8);
    const double fitted = m_view.scaleFactor();
    // Fitted to the width: the page fills the view but for the margins.
    EXPECT_NEAR(pages()->rectOfPage(0).width(), m_view.scrollArea()->viewport()->width(), 60);

    QSignalSpy pageChanges(&m_view, &PDFDocumentView::currentPageChanged);
    // Two pixels above the page's top edge is close enough for page 4 to count as current.
    m_view.scrollArea()->verticalScrollBar()->setValue(pages()->rectOfPage(4).top() - 2);
    EXPECT_EQ(m_view.currentPageIndex(), 4);
    ASSERT_FALSE(pageChanges.isEmpty());
    EXPECT_EQ(pageChanges.last().first().toInt(), 4);

    // Setting a scale by hand turns automatic scaling off. Turning it on again must give the first
    // value, since the viewport has kept its width.
    m_view.setScaleFactor(fitted * 2);
    EXPECT_FALSE(m_view.autoScales());
    EXPECT_DOUBLE_EQ(m_view.scaleFactor(), fitted * 2);
    // The page in view stays in view at the new scale.
    EXPECT_EQ(m_view.currentPageIndex(), 4);
    m_view.setAutoScales(true);
    EXPECT_DOUBLE_EQ(m_view.scaleFactor(), fitted);

    // A view that opens its file before it shows fits the page once shown.
    PDFDocumentView later;
    // The viewport gets its final size after the file is opened, so the fit has to be computed
    // again on resizing or showing.
    ASSERT_TRUE(later.openFile(m_view.filePath()));
    later.resize(800, 600);
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    const auto* laterPages = static_cast<PDFPagesWidget*>(later.scrollArea()->widget());
    EXPECT_NEAR(laterPages->rectOfPage(0).width(), later.scrollArea()->viewport()->width(), 60);
}

TEST_F(PDFDocumentViewTest, PagesAreDrawnAsTheyComeIntoViewWithTheirMarkup)
{
    openTextPDF(200);
    QWidget* viewport = m_view.scrollArea()->viewport();
    // Grabbing makes the widget paint, and painting is what gets pages drawn.
    viewport->grab();
    EXPECT_LE(pages()->drawnPages().size(), 2);
    EXPECT_TRUE(pages()->drawnPages().contains(0));

    m_view.goToPage(150);
    selectLine(150, 0);
    // The first four characters are the word "Page". Its box is in page points and is scaled and
    // mapped to the viewport below.
    const QRectF line = pages()->textOfPage(150).lineBoxesOfRange(0, 4).first();
    const double scale = pages()->scale();
    const QRect onScreen(pages()->mapTo(viewport, pointOnPage(150, line.topLeft())),
                         QSize(int(line.width() * scale), int(line.height() * scale)));
    auto yellowShare = [&] {
        const QImage picture = viewport->grab().toImage();
        int yellow = 0;
        for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
            for (int x = onScreen.left(); x <= onScreen.right(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                // The highlight colour (246, 218, 51) passes all three limits; white paper fails
                // on blue and black text fails on red.
                yellow += colour.red() > 200 && colour.green() > 180 && colour.blue() < 120;
            }
        return double(yellow) / (onScreen.width() * onScreen.height());
    };
    // The line is selected at this point, so the selection's own tint must not count as yellow.
    // The grab also draws page 150, which the next check relies on.
    EXPECT_EQ(yellowShare(), 0.0);
    EXPECT_TRUE(pages()->drawnPages().contains(150));
    EXPECT_FALSE(pages()->drawnPages().contains(50));

    ASSERT_TRUE(m_view.markUpSelection(PDFDocumentView::Markup::Highlight, QColor(246, 218, 51)));
    // A length of 0 clears the selection, so its tint does not lie over the new highlight.
    m_view.selectRange(150, 0, 0);
    // The glyphs cover part of the box, so a share well below 1 is enough.
    EXPECT_GT(yellowShare(), 0.3);
}

TEST_F(PDFDocumentViewTest, TheMouseSelectsTextThatCopies)
{
    openTextPDF(3);
    m_view.goToPage(1);
    QSignalSpy selections(&m_view, &PDFDocumentView::selectionChanged);

    // From before the first line's start to past the second line's end.
    const QPoint from = pointOnPage(1, QPointF(20, 45));
    const QPoint to = pointOnPage(1, QPointF(280, 85));
    QTest::mousePress(pages(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(pages(), pointOnPage(1, QPointF(100, 46)));
    QTest::mouseMove(pages(), to);
    QTest::mouseRelease(pages(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(m_view.selectedText(), lineText(1, 0) + "\n" + lineText(1, 1));
    EXPECT_TRUE(m_view.hasSelection());
    EXPECT_FALSE(selections.isEmpty());

    int location = -1;
    int length = -1;
    EXPECT_TRUE(m_view.selectionRangeOnPage(1, &location, &length));
    EXPECT_EQ(location, 0);
    // The line break counts as a character: 13 + 1 + 13 = 27.
    EXPECT_EQ(length, m_view.selectedText().size());
    EXPECT_FALSE(m_view.selectionRangeOnPage(0, &location, &length));

    // Emptied before each copy, so that a match cannot come from an earlier one.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(pages(), QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), m_view.selectedText());
    // Edit › Copy finds the view from the pages along the responder chain.
    QGuiApplication::clipboard()->clear();
    platform::MenuItem copyItem(QStringLiteral("Copy"), QStringLiteral("copy:"), QString());
    EXPECT_EQ(platform::targetForActionFromResponder("copy:", nullptr, pages()), &m_view);
    EXPECT_EQ(platform::menuItemValidation(&m_view, &copyItem), true);
    EXPECT_TRUE(platform::sendActionFromResponder("copy:", nullptr, &copyItem, pages()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), m_view.selectedText());

    // An empty selection must disable the Copy item.
    m_view.selectRange(0, 0, 0);
    EXPECT_EQ(platform::menuItemValidation(&m_view, &copyItem), false);

    // Dragging backwards over a page boundary selects across it.
    const QPoint end = pointOnPage(0, QPointF(20, 165));
    // Starts left of the first character of page 1 and ends left of the last line of page 0. That
    // line and its break are selected, and nothing of page 1.
    QTest::mousePress(pages(), Qt::LeftButton, Qt::NoModifier, pointOnPage(1, QPointF(20, 45)));
    QTest::mouseMove(pages(), end);
    QTest::mouseRelease(pages(), Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_EQ(m_view.selectedText(), lineText(0, 3) + "\n");
}

TEST_F(PDFDocumentViewTest, AJumpSelectsARangeOfAPage)
{
    openTextPDF(5);
    m_view.selectRange(3, 5, 1);
    EXPECT_EQ(m_view.selectedText(), "4");
    EXPECT_EQ(m_view.currentPageIndex(), 3);
    int location = -1;
    int length = -1;
    ASSERT_TRUE(m_view.selectionRangeOnPage(3, &location, &length));
    EXPECT_EQ(location, 5);
    EXPECT_EQ(length, 1);
    // A range past the text's end is cut at the end.
    m_view.selectRange(4, rangeOfLine(4, 3).first, 500);
    // The range starts at 3 × 14 = 42 and asks for 500 characters, of which 13 are left.
    EXPECT_EQ(m_view.selectedText(), lineText(4, 3));
}

TEST_F(PDFDocumentViewTest, MarkupTogglesAndReplacesAsTheInspectorAsks)
{
    using Type = Poppler::HighlightAnnotation;
    const QColor yellow(246, 218, 51);
    const QColor green(178, 228, 38);
    struct Step {
        int line;
        int kind; // 0 to 2 as Markup, 3 clears, 4 selects lines 0 to 1 and clears
        QColor colour;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Markup> expected;
    };
    // Marking a line again with the same kind and colour removes the mark, and another colour
    // replaces it. In the last case the underline lies inside the cleared range and still stays,
    // because clearing takes highlights alone.
    const std::vector<Case> cases = {
        {"yellow twice goes", {{0, 0, yellow}, {0, 0, yellow}}, {}},
        {"green replaces yellow", {{0, 0, yellow}, {0, 0, green}}, {{Type::Highlight, green.name()}}},
        {"strike-out twice goes", {{0, 1, Qt::red}, {0, 1, Qt::red}}, {}},
        {"underline twice goes", {{0, 2, Qt::black}, {0, 2, Qt::black}}, {}},
        {"kinds keep apart",
         {{0, 0, yellow}, {0, 1, Qt::red}},
         {{Type::Highlight, yellow.name()}, {Type::StrikeOut, QColor(Qt::red).name()}}},
        {"clearing takes highlights inside only",
         {{0, 0, yellow}, {1, 0, green}, {1, 2, Qt::black}, {0, 4, {}}},
         {{Type::Underline, QColor(Qt::black).name()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is named after the case, as in "yellow-twice-goes.pdf", so each case starts on
        // a document without markup.
        openTextPDF(2, QString::fromLatin1(c.name).replace(' ', '-') + ".pdf");
        for (const Step& step : c.steps) {
            if (step.kind == 4) {
                // Reaches from the page's start to the end of its second line: 14 + 13 = 27
                // characters.
                m_view.selectRange(1, 0, rangeOfLine(1, 1).first + rangeOfLine(1, 1).second);
                EXPECT_TRUE(m_view.clearHighlightsInSelection());
                continue;
            }
            selectLine(1, step.line);
            // Removing a mark also returns true, because it changes the document as well.
            EXPECT_TRUE(m_view.markUpSelection(PDFDocumentView::Markup(step.kind), step.colour));
        }
        EXPECT_EQ(markupOfPage(*pages()->document(), 1), c.expected);
        EXPECT_TRUE(markupOfPage(*pages()->document(), 0).empty());
    }
}

TEST_F(PDFDocumentViewTest, MarkupMakesTheDocumentDirtyAndSavesIntoTheFile)
{
    const QString file = openTextPDF(3);
    EXPECT_FALSE(m_view.isDirty());
    // Filled beforehand, so that finding it empty proves that a successful save clears the
    // message, even with nothing to write.
    QString error = "unset";
    EXPECT_TRUE(m_view.save(&error));
    EXPECT_TRUE(error.isEmpty());

    QSignalSpy modifications(&m_view, &PDFDocumentView::documentModified);
    EXPECT_FALSE(m_view.markUpSelection(PDFDocumentView::Markup::Highlight, Qt::yellow)) << "no selection";
    selectLine(2, 1);
    ASSERT_TRUE(m_view.markUpSelection(PDFDocumentView::Markup::Highlight, QColor(246, 218, 51)));
    // Counts one signal although two calls were made: the refused one must not report a change.
    EXPECT_EQ(modifications.size(), 1);
    EXPECT_TRUE(m_view.isDirty());
    ASSERT_TRUE(m_view.save(&error)) << error.toStdString();
    EXPECT_FALSE(m_view.isDirty());
    // The name is the colour in hexadecimal: 246, 218 and 51 are f6, da and 33.
    EXPECT_EQ(markupOfFile(file, 2), (std::vector<Markup>{{Poppler::HighlightAnnotation::Highlight, "#f6da33"}}));

    // A second save over the renamed file keeps what the first one wrote.
    selectLine(0, 3);
    ASSERT_TRUE(m_view.markUpSelection(PDFDocumentView::Markup::Underline, Qt::black));
    ASSERT_TRUE(m_view.save(&error)) << error.toStdString();
    EXPECT_EQ(markupOfFile(file, 2).size(), 1u);
    EXPECT_EQ(markupOfFile(file, 0), (std::vector<Markup>{{Poppler::HighlightAnnotation::Underline, "#000000"}}));

    // Taking markup off is a change to save too.
    selectLine(0, 3);
    ASSERT_TRUE(m_view.markUpSelection(PDFDocumentView::Markup::Underline, Qt::black));
    EXPECT_TRUE(m_view.isDirty());
    ASSERT_TRUE(m_view.save(&error));
    EXPECT_TRUE(markupOfFile(file, 0).empty());

    PDFDocumentView reopened;
    ASSERT_TRUE(reopened.openFile(file));
    EXPECT_EQ(reopened.pageCount(), 3);
    // Saving must leave no temporary or backup files beside the document.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"document.pdf"});
}

TEST_F(PDFDocumentViewTest, AFailedSaveLeavesTheFileAndStaysDirty)
{
    QDir().mkpath(path("locked"));
    const QString file = openTextPDF(2, "locked/document.pdf");
    const QByteArray before = read(file);
    // The mark is made before the folder is locked, so the save has something to write.
    selectLine(0, 0);
    ASSERT_TRUE(m_view.markUpSelection(PDFDocumentView::Markup::StrikeOut, Qt::red));
    {
        // The lock lasts for this block, and leaving it, even by the skip below, unlocks the
        // folder again. The save after the block depends on that.
        LockedFolder locked(path("locked"));
        if (!locked.refusesFiles())
            GTEST_SKIP() << "this file system lets the folder take new files";
        QString error;
        EXPECT_FALSE(m_view.save(&error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(m_view.isDirty());
        // The old bytes must survive a failed save, and the listing below must show no
        // half-written file.
        EXPECT_EQ(read(file), before);
        EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files), QStringList{"document.pdf"});
    }
    // The failed save kept the mark in the document, so a plain retry writes it.
    EXPECT_TRUE(m_view.save());
    EXPECT_FALSE(m_view.isDirty());
    EXPECT_EQ(markupOfFile(file, 0).size(), 1u);
}

TEST_F(PDFDocumentViewTest, AFileThatIsNoPDFIsRefusedWithAReason)
{
    const QString good = openTextPDF(4);
    write(path("text.pdf"), "just some words\n");
    write(path("empty.pdf"), "");
    // The first 200 bytes begin like a PDF but lack the cross-reference data stored at a PDF's
    // end.
    write(path("truncated.pdf"), read(good).left(200));
    for (const QString name : {"missing.pdf", "text.pdf", "empty.pdf", "truncated.pdf"}) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        EXPECT_FALSE(m_view.openFile(path(name), &error));
        // The message has to contain the file's name, so that a user can tell which file was
        // refused.
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
        // The document shown stays.
        EXPECT_EQ(m_view.pageCount(), 4);
        EXPECT_EQ(m_view.filePath(), good);
    }
}

} // namespace
