#pragma once

#include <QString>

#include <memory>

namespace tavlocore {
class TXAssetFigure;
}

namespace canvas {

class IdeaSpaceView;

inline const QString kCreateLinkedIdeaSpaceTitleRemoveReturnsKey =
    QStringLiteral("Create Linked Idea Space Title Remove Returns");
inline const QString kCreateLinkedIdeaSpaceBlankKey = QStringLiteral("Create Linked Idea Space Blank");
inline const QString kCreateLinkedIdeaSpaceBackFigureKey = QStringLiteral("Create Linked Idea Space Back Figure");
inline const QString kCreateLinkedIdeaSpaceBackToSourceFigureKey =
    QStringLiteral("Create Linked Idea Space Back To Source Figure");

// The figure a linked idea space is made for: the first selected unlocked
// figure, when it shows its text as a text figure and the text has some
// to name the idea space with; null otherwise.
std::shared_ptr<tavlocore::TXAssetFigure> linkedIdeaSpaceSourceFigure(const IdeaSpaceView& view);

// The new idea space's title from the figure's text: trimmed, its line
// breaks removed unless the setting keeps them, cut to the longest title.
QString linkedIdeaSpaceTitle(const QString& text);

} // namespace canvas
