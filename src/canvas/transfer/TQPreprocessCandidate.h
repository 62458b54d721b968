#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace tavlocore {
class TXCollectionParser;
}

namespace canvas {

// How a dropped or inserted file may come in besides as a file.
enum TQImportKind : int {
    kTQImportKindFile = 0,
    kTQImportKindBriefTemplate = 1,
    kTQImportKindMindMapFile = 2,
    kTQImportKindOutline = 3,
    kTQImportKindTable = 4,
    kTQImportKindMarkdownText = 5,
    kTQImportKindParseFailed = 6,
};

// The user's choice for a file: the tag of the chosen pop-up item, or what
// a button stands for.
enum TQImportChoice : int {
    kTQImportChoiceSkip = -10001,
    kTQImportChoiceBriefList = -10002,
    kTQImportChoiceMindMapFile = -10003,
    kTQImportChoiceFile = 0,
    kTQImportChoiceList = 1,
    kTQImportChoiceMindMap = 2,
    kTQImportChoiceStack = 3,
    kTQImportChoiceTable = 4,
    kTQImportChoiceFileBackedText = 5,
    kTQImportChoiceMarkdownText = 6,
    kTQImportChoiceRichText = 7,
};

// One file awaiting its import choice.
struct TQPreprocessCandidate {
    QString fileName;
    QUrl fileURL;
    // "" when the name has none.
    QString pathExtensionLower;
    int importKind = kTQImportKindFile;
    // The question's title; empty when none is asked.
    QString alertTitle;
    // The file's text, when a text conversion may be offered.
    std::optional<QString> contents;
    std::shared_ptr<tavlocore::TXCollectionParser> parser;
    bool parsed = false;
    // Levels below the parsed root; a stack is offered only for 1.
    int parsedMaxLevel = 0;
    bool showAsFileBackedTextFigureChoice = false;
    // Files with equal keys get the same question; empty when none is asked.
    QString groupKey;
};

} // namespace canvas
