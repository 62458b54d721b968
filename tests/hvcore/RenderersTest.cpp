/*
 * Checks the shared Mathjax, Mermaid and Highlight renderers without a web view: their script
 * names, folder URLs, set-up answers and the metadata read from equation sources. The shared
 * objects keep their state for the life of the process, and some tests change them through
 * setMermaidURLString() or the set-up calls. Tests that expect a fresh renderer, or that store a
 * setting before the first access, therefore need a process in which no earlier test has touched
 * that instance.
 */
#include "hvcore/Renderers.h"

#include "hvcore/Folders.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace hvcore;

namespace {

// Writes to the process-wide standard defaults. A script setting has to be stored before the first
// call of the matching shared accessor, because a renderer reads it once, when it is made.
void setDefault(const char* key, const QString& value)
{
    platform::UserDefaults::standardUserDefaults().setObjectForKey(value, QString::fromLatin1(key));
}

} // namespace

TEST(Renderers, SharedInstancesAreMadeOnce)
{
    // Addresses are compared, not contents: both calls must hand out the same object, or state set
    // through one reference would be lost to the next caller.
    EXPECT_EQ(&Mathjax::sharedMathjax(), &Mathjax::sharedMathjax());
    EXPECT_EQ(&Mermaid::sharedMermaid(), &Mermaid::sharedMermaid());
    EXPECT_EQ(&Highlight::sharedHighlight(), &Highlight::sharedHighlight());
}

TEST(Renderers, NewRenderersReportLocalScriptsAndThePrivateBaseFolder)
{
    // With no setting stored, each renderer falls back to its built-in default name.
    EXPECT_EQ(Mathjax::sharedMathjax().mathjaxURLString(), QLatin1String(kMathjaxURLStringDefault));
    EXPECT_EQ(Mermaid::sharedMermaid().mermaidURLString(), QLatin1String(kMermaidURLStringDefault));
    EXPECT_EQ(Highlight::sharedHighlight().highlightURLString(),
              QLatin1String(kHighlightURLStringDefault));

    const QUrl base = htmlLocalResourcesFolderURL();
    ASSERT_TRUE(base.isLocalFile());
    EXPECT_EQ(base.fileName(), QLatin1String("TavloHTMLLocal"));
    // Appending "/.." and cleaning the path yields the parent, so "/tmp/a/TavloHTMLLocal/.."
    // becomes "/tmp/a". The base folder must thus lie directly inside temporaryDirectory().
    // Cleaning both sides keeps a trailing slash from making equal folders differ.
    EXPECT_EQ(QDir::cleanPath(base.toLocalFile() + QStringLiteral("/..")),
              QDir::cleanPath(temporaryDirectory()));
    EXPECT_EQ(Mathjax::sharedMathjax().baseFolderFileURL(), base);
    EXPECT_EQ(Mermaid::sharedMermaid().baseFolderFileURL(), base);
    EXPECT_EQ(Highlight::sharedHighlight().baseFolderFileURL(), base);

    // The braces need one element type, so each derived pointer is cast to the common base before
    // the loop checks the state that precedes set-up.
    for (const HTMLRenderer* renderer :
         {static_cast<const HTMLRenderer*>(&Mathjax::sharedMathjax()),
          static_cast<const HTMLRenderer*>(&Mermaid::sharedMermaid()),
          static_cast<const HTMLRenderer*>(&Highlight::sharedHighlight())}) {
        EXPECT_FALSE(renderer->isSetUp());
        EXPECT_TRUE(renderer->templateURL().isEmpty());
        EXPECT_TRUE(renderer->cssURL().isEmpty());
        EXPECT_TRUE(renderer->localResourcesFolderURL().isEmpty());
    }
}

TEST(Renderers, ScriptLocationSettingIsReadWhenTheRendererIsMade)
{
    // Stored before any accessor runs in this test, so the values are there when the renderers are
    // made. Highlight gets no setting and serves as the control: it must still report its default.
    setDefault(kMathjaxURLStringDefaultsKey, QStringLiteral("tex-mml-chtml.js"));
    setDefault(kMermaidURLStringDefaultsKey, QStringLiteral("mermaid.js"));
    EXPECT_EQ(Mathjax::sharedMathjax().mathjaxURLString(), QLatin1String("tex-mml-chtml.js"));
    EXPECT_EQ(Mermaid::sharedMermaid().mermaidURLString(), QLatin1String("mermaid.js"));
    EXPECT_EQ(Highlight::sharedHighlight().highlightURLString(),
              QLatin1String(kHighlightURLStringDefault));

    // Later changes of the setting do not move a renderer already made.
    setDefault(kMathjaxURLStringDefaultsKey, QStringLiteral("other.js"));
    EXPECT_EQ(Mathjax::sharedMathjax().mathjaxURLString(), QLatin1String("tex-mml-chtml.js"));
}

TEST(Renderers, ScriptFileIsOnlyAPlainNameInTheBaseFolder)
{
    Mermaid& mermaid = Mermaid::sharedMermaid();
    const QString base = mermaid.baseFolderFileURL().toLocalFile();

    mermaid.setMermaidURLString(QStringLiteral("mermaid.min.js"));
    EXPECT_EQ(mermaid.mermaidURLString(), QLatin1String("mermaid.min.js"));
    EXPECT_EQ(mermaid.scriptFileURL(), QUrl::fromLocalFile(base + QStringLiteral("/mermaid.min.js")));

    // Covers an empty name, remote and file URLs, absolute paths, parent and subfolder paths, a
    // leading dot, and both a drive letter and a backslash. For each, scriptFileURL() must be
    // empty, so that such a location does not become a file to load.
    const char* refused[] = {
        "",
        "https://cdn.example.org/npm/mermaid@10/dist/mermaid.min.js",
        "http://example.org/mermaid.js",
        "file:///etc/passwd",
        "/usr/share/javascript/mermaid.js",
        "../mermaid.js",
        "dist/mermaid.js",
        "..",
        ".mermaid.js",
        "C:\\mermaid.js",
        "sub\\mermaid.js",
    };
    for (const char* location : refused) {
        mermaid.setMermaidURLString(QString::fromUtf8(location));
        // The location itself is kept as given: the launch sequence decides it.
        EXPECT_EQ(mermaid.mermaidURLString(), QString::fromUtf8(location));
        EXPECT_TRUE(mermaid.scriptFileURL().isEmpty()) << location;
    }
}

TEST(Renderers, SetUpStoresItsLocationsPerRenderer)
{
    // Nothing here creates these files, so the successful answers below do not rest on their being
    // present.
    const QUrl templateURL = QUrl::fromLocalFile(QStringLiteral("/repo/personal/MathjaxTemplate.html"));
    const QUrl cssURL = QUrl::fromLocalFile(QStringLiteral("/repo/bundled/MathjaxTemplate.css"));
    const QUrl folder = QUrl::fromLocalFile(QStringLiteral("/repo/bundled/HTML Local"));

    EXPECT_TRUE(Mathjax::setupSharedMathjaxWithTemplateURLCssURLLocalResourcesFolderURL(
        templateURL, cssURL, folder));
    const Mathjax& mathjax = Mathjax::sharedMathjax();
    EXPECT_TRUE(mathjax.isSetUp());
    EXPECT_EQ(mathjax.templateURL(), templateURL);
    EXPECT_EQ(mathjax.cssURL(), cssURL);
    EXPECT_EQ(mathjax.localResourcesFolderURL(), folder);
    // The base folder stays the renderer's own.
    EXPECT_EQ(mathjax.baseFolderFileURL(), htmlLocalResourcesFolderURL());
    // The flag and the locations belong to the single renderer: setting up Mathjax must leave the
    // other two untouched.
    EXPECT_FALSE(Mermaid::sharedMermaid().isSetUp());
    EXPECT_FALSE(Highlight::sharedHighlight().isSetUp());

    // No local resources folder is a valid set-up.
    EXPECT_TRUE(Mermaid::setupSharedMermaidWithTemplateURLCssURLLocalResourcesFolderURL(
        templateURL, cssURL, QUrl()));
    EXPECT_TRUE(Mermaid::sharedMermaid().isSetUp());
    EXPECT_TRUE(Mermaid::sharedMermaid().localResourcesFolderURL().isEmpty());

    // A template that is no local file cannot be loaded; the answer says so.
    const QUrl remote(QStringLiteral("https://example.org/HighlightTemplate.html"));
    EXPECT_FALSE(Highlight::setupSharedHighlightWithTemplateURLCssURLLocalResourcesFolderURL(
        remote, cssURL, folder));
    // A missing CSS URL is refused as well, even with a local template.
    EXPECT_FALSE(Highlight::setupSharedHighlightWithTemplateURLCssURLLocalResourcesFolderURL(
        templateURL, QUrl(), folder));
    // This is the template of the second refused call, not the remote one of the first. A refused
    // set-up still stores its locations, so an answer of false does not mean that nothing changed.
    EXPECT_EQ(Highlight::sharedHighlight().templateURL(), templateURL);
}

TEST(Renderers, EquationMetadataComesFromCommentLines)
{
    // In the third case "Align: Right" comes back as align = right, with key and value in lower
    // case, and "margin-top: 12" as the number 12.0. In the fourth, "middle", "-3" and "lots" are
    // all dropped, which leaves the align of the second comment line. The MathML case reads the
    // same kind of pairs from an XML comment.
    const struct {
        const char* source;
        QVariantMap expected;
    } cases[] = {
        {"x^2", {}},
        {"% align: center\nx^2", {{QStringLiteral("align"), QStringLiteral("center")}}},
        {"%% Align: Right; margin-top: 12; margin-bottom: 4.5\n\\frac{a}{b}",
         {{QStringLiteral("align"), QStringLiteral("right")},
          {QStringLiteral("margin-top"), 12.0},
          {QStringLiteral("margin-bottom"), 4.5}}},
        // Values that mean nothing are left out; later pairs win.
        {"% align: middle; margin-top: -3; margin-bottom: lots\n% align: left\nx",
         {{QStringLiteral("align"), QStringLiteral("left")}}},
        {"<math><!-- align: center; margin-bottom: 8 --><mi>x</mi></math>",
         {{QStringLiteral("align"), QStringLiteral("center")}, {QStringLiteral("margin-bottom"), 8.0}}},
        // A percent sign inside a line is no comment line.
        {"50\\% align: center", {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Mathjax::sharedMathjax().metadataDictionaryFromEquation(QString::fromUtf8(each.source)),
                  each.expected)
            << each.source;
}
