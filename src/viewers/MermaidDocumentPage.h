#pragma once

#include <QString>

namespace tavlocore {
class TXRepositoryManager;
}

namespace viewers {

inline constexpr char kMermaidDocTemplateHTMLName[] = "MermaidDocTemplate.html";
inline constexpr char kMermaidDocTemplateCSSName[] = "MermaidDocTemplate.css";
// User default (string) naming the diagrams' Mermaid theme.
inline constexpr char kMermaidThemeDefaultsKey[] = "Mermaid Theme";
inline constexpr char kMermaidThemeDefault[] = "default";

// The template file of that name: the personal repository's when it has
// one, else the built-in one.
QString mermaidDocumentTemplatePath(const tavlocore::TXRepositoryManager& repositories, const QString& fileName);

// The template with its marks filled in, the source last so that marks
// written in a diagram stay as they are. The theme and the source are
// escaped to stay text; the style sheet and script address go in as given.
QString mermaidDocumentPageHTML(const QString& htmlTemplate, const QString& css, const QString& scriptAddress,
                                const QString& theme, const QString& source);

// "Mermaid Diagram (<digest>).html", the digest of the page's UTF-8 text in
// URL-safe Base64: equal pages share one file.
QString mermaidDocumentPageFileName(const QString& html);

struct MermaidDocumentPage {
    enum class Status { Written, TemplateMissing, WriteFailed };
    Status status = Status::TemplateMissing;
    // Written: the page; otherwise the file that failed.
    QString path;
};

// Writes the page of the Mermaid document at `documentPath` into `folder`
// (the Mermaid renderer's base folder when empty), with the templates of
// the repositories, the "Mermaid Theme" setting and the local pinned
// script. Logs a failure; shows no alert.
MermaidDocumentPage writeMermaidDocumentPage(const QString& documentPath,
                                             const tavlocore::TXRepositoryManager& repositories,
                                             const QString& folder = QString());

} // namespace viewers
