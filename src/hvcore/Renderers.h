#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QWebEngineView;

// The three HTML renderers' shared state: where each one's script comes from,
// the folder its pages live in, and the template, style sheet and local
// resources folder the launch sequence hands it.
//
// Scripts are only ever loaded from local copies, never from the network: a
// script location is a file name in the base folder, and scriptFileURL()
// answers nothing for any other location (a web address included).
namespace hvcore {

// User defaults that hold the script locations, with the framework's defaults
// (see registerFrameworkDefaults() in Constants.h).
inline constexpr char kMathjaxURLStringDefaultsKey[] = "Mathjax URL String";
inline constexpr char kMathjaxURLStringDefault[] = "MathJax.js";
inline constexpr char kMermaidURLStringDefaultsKey[] = "Mermaid URL String";
inline constexpr char kMermaidURLStringDefault[] = "mermaid.min.js";
inline constexpr char kHighlightURLStringDefaultsKey[] = "Highlight URL String";
// No syntax-highlight script ships with Tavlo, so none is named; one of the
// user's own in the personal "HTML Local" folder can be named in the setting.
inline constexpr char kHighlightURLStringDefault[] = "";

// The merged HTML resources folder, "TavloHTMLLocal" in the private per-user
// temporary folder (temporaryDirectory(), never a fixed name in the shared
// /tmp); empty when that folder cannot be made. Every renderer reports it as
// its base folder from the moment it is made; the launch sequence builds its
// contents.
QUrl htmlLocalResourcesFolderURL();

class HTMLRenderer {
public:
    HTMLRenderer(const HTMLRenderer&) = delete;
    HTMLRenderer& operator=(const HTMLRenderer&) = delete;

    // The folder in which pages are placed and relative script names resolve.
    QUrl baseFolderFileURL() const { return m_baseFolderFileURL; }

    // The local script file the renderer loads: the script location taken as
    // a plain file name in the base folder. Empty for an empty location, a web
    // or other absolute address, a path with separators or a hidden name.
    QUrl scriptFileURL() const;

    // What the last set-up handed over; empty before the first one.
    QUrl templateURL() const { return m_templateURL; }
    QUrl cssURL() const { return m_cssURL; }
    QUrl localResourcesFolderURL() const { return m_localResourcesFolderURL; }
    bool isSetUp() const { return m_setUp; }

protected:
    HTMLRenderer(const char* scriptDefaultsKey, const char* scriptDefault);
    ~HTMLRenderer() = default;

    QString scriptLocation() const { return m_scriptLocation; }
    void setScriptLocation(const QString& location) { m_scriptLocation = location; }
    // Stores the three locations (the folder may be empty). Answers whether
    // the template and style sheet are local files, the only kind loaded.
    bool setupWithTemplateURLCssURLLocalResourcesFolderURL(const QUrl& templateURL,
                                                          const QUrl& cssURL,
                                                          const QUrl& localResourcesFolderURL);

private:
    QString m_scriptLocation;
    QUrl m_baseFolderFileURL;
    QUrl m_templateURL;
    QUrl m_cssURL;
    QUrl m_localResourcesFolderURL;
    bool m_setUp = false;
};

// Equations (TeX, AsciiMath, MathML). Rendering into a web view and the
// PDF of a rendering are among the web parts (hvcore/web/), which the
// program reaches through hvcore/WebParts.h; the rest needs no web engine.
class Mathjax final : public HTMLRenderer {
public:
    enum EquationFormat : int {
        kEquationFormatTeX = 0,
        kEquationFormatAsciiMath = 1,
        kEquationFormatMathML = 2,
    };
    // An empty error means success. Sizes are CSS pixels, offsets points.
    using RenderCompletion = std::function<void(const QString& error, const QSizeF& contentPx, double baselineOffset)>;
    using PDFCompletion = std::function<void(const QByteArray& pdf, const QString& error, double baselineOffset)>;

    static Mathjax& sharedMathjax();
    static bool setupSharedMathjaxWithTemplateURLCssURLLocalResourcesFolderURL(
        const QUrl& templateURL, const QUrl& cssURL, const QUrl& localResourcesFolderURL);

    QString mathjaxURLString() const { return scriptLocation(); }
    void setMathjaxURLString(const QString& location) { setScriptLocation(location); }

    // What a source says of its own layout, in comment lines of its notation
    // ("% align: center; margin-top: 12" in TeX and AsciiMath, the same in
    // an XML comment "<!-- ... -->" in MathML): "align" ("left", "center" or
    // "right") as text, "margin-top" and "margin-bottom" as numbers in points.
    // Other keys and unreadable values are left out.
    QVariantMap metadataDictionaryFromEquation(const QString& equation) const;

    // (hvcore/web) Readies the view: its own page, local files only.
    static void prepareWebViewForMathJax(QWebEngineView* view);
    // (hvcore/web) Renders the source into the view; the completion comes
    // on the main thread, unless a later rendering into the same view took
    // its place first. An empty font name is the default font, an empty
    // family the page's.
    void renderIntoWebViewEquationEquationFormatMathjaxFontNameCssFontFamilyCssFontSizePxInlineRenderingAlignmentCompletion(
        QWebEngineView* view, const QString& equation, int format, const QString& mathjaxFontName,
        const QString& cssFontFamily, double cssFontSizePx, bool inlineRendering, int alignment,
        RenderCompletion completion);
    // (hvcore/web) The PDF of what the view shows once its last rendering has
    // ended, one page of the rendering's size, with the source as its Title.
    void pdfFromRenderedWebViewEquationMeasuredContentBaselineOffsetInlineRenderingCompletion(
        QWebEngineView* view, const QString& equation, const QSizeF& measuredContent, double baselineOffset,
        bool inlineRendering, PDFCompletion completion);

private:
    Mathjax();
};

// Diagrams. The script is a pinned release: it is loaded only while its
// file has the SHA-256 the build pinned (setPinnedScriptSHA256), so a
// changed copy is never run and diagrams stay unrendered.
class Mermaid final : public HTMLRenderer {
public:
    // A one-page PDF of the diagram alone on a white ground, and the
    // diagram's size in CSS pixels. An empty error means success.
    using DiagramCompletion = std::function<void(const QByteArray& pdf, const QSizeF& sizePx, const QString& error)>;

    static Mermaid& sharedMermaid();
    static bool setupSharedMermaidWithTemplateURLCssURLLocalResourcesFolderURL(
        const QUrl& templateURL, const QUrl& cssURL, const QUrl& localResourcesFolderURL);

    QString mermaidURLString() const { return scriptLocation(); }
    void setMermaidURLString(const QString& location) { setScriptLocation(location); }

    // 64 hexadecimal digits; empty trusts no script at all.
    void setPinnedScriptSHA256(const QString& hexDigest) { m_pinnedScriptSHA256 = hexDigest.toLower(); }
    QString pinnedScriptSHA256() const { return m_pinnedScriptSHA256; }
    // The script file exists and has the pinned digest, read now.
    bool isScriptFileTrusted() const;

    // (hvcore/web) The page a diagram renders in: the template (the set-up's,
    // else the one the library carries) with the style sheet, the script's
    // address and the source, HTML-escaped so that it stays text. A
    // positive width caps the diagram's width in CSS pixels.
    QString diagramPageHTML(const QString& source, double maxWidthPx) const;
    // (hvcore/web) Renders off-screen, one diagram at a time in the order
    // asked for; the completion comes on the main thread. An untrusted or
    // missing script, or a source the library refuses, is an error.
    void renderDiagramMaxWidthCompletion(const QString& source, double maxWidthPx, DiagramCompletion completion);

    // How long loading and rendering one diagram may take.
    static constexpr int kRenderTimeoutMilliseconds = 30000;

private:
    Mermaid();

    QString m_pinnedScriptSHA256;
};

// Code highlighting.
class Highlight final : public HTMLRenderer {
public:
    static Highlight& sharedHighlight();
    static bool setupSharedHighlightWithTemplateURLCssURLLocalResourcesFolderURL(
        const QUrl& templateURL, const QUrl& cssURL, const QUrl& localResourcesFolderURL);

    QString highlightURLString() const { return scriptLocation(); }
    void setHighlightURLString(const QString& location) { setScriptLocation(location); }

private:
    Highlight();
};

} // namespace hvcore
