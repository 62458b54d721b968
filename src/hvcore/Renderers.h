#pragma once

#include <QString>
#include <QUrl>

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
inline constexpr char kHighlightURLStringDefault[] = "highlight.min.js";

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

// Equations (TeX, AsciiMath, MathML).
class Mathjax final : public HTMLRenderer {
public:
    static Mathjax& sharedMathjax();
    static bool setupSharedMathjaxWithTemplateURLCssURLLocalResourcesFolderURL(
        const QUrl& templateURL, const QUrl& cssURL, const QUrl& localResourcesFolderURL);

    QString mathjaxURLString() const { return scriptLocation(); }
    void setMathjaxURLString(const QString& location) { setScriptLocation(location); }

private:
    Mathjax();
};

// Diagrams.
class Mermaid final : public HTMLRenderer {
public:
    static Mermaid& sharedMermaid();
    static bool setupSharedMermaidWithTemplateURLCssURLLocalResourcesFolderURL(
        const QUrl& templateURL, const QUrl& cssURL, const QUrl& localResourcesFolderURL);

    QString mermaidURLString() const { return scriptLocation(); }
    void setMermaidURLString(const QString& location) { setScriptLocation(location); }

private:
    Mermaid();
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
