#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace canvas {

// Keys of a custom sharing action of "Sharing.json".
inline const QString kCustomSharingTitleKey = QStringLiteral("title");
inline const QString kCustomSharingTypesKey = QStringLiteral("types");
inline const QString kCustomSharingLinkKey = QStringLiteral("link");

// The scheme the template itself spells out before its first ":"; empty
// when it begins with a variable or names no scheme.
QString schemeWrittenInLinkTemplate(const QString& linkTemplate);

// The link of a custom sharing action: the inline variables, then the
// custom variables, replaced in the template with their values
// percent-encoded, so that a value cannot change the URL's parts. Empty
// when the result is no valid URL or its scheme is not the one written in
// the template. `expanded` gets the text either way.
QUrl customShareLinkFromTemplate(const QString& linkTemplate, const QVariantMap& inlineVariables,
                                 const QVariantMap& customVariables, QString* expanded = nullptr);

} // namespace canvas
