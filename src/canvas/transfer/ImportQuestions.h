#pragma once

#include "canvas/transfer/TQPreprocessCandidate.h"

#include <QList>
#include <QString>

namespace canvas {

// The questions that ask how a dropped or inserted file comes in.

// One item of a question's pop-up.
struct ImportChoiceItem {
    QString title;
    int tag = kTQImportChoiceFile;
};

// What a question depends on besides its file.
struct ImportQuestionContext {
    // The file would be aliased: "File-Synced " conversions, "As File
    // Alias" and the sync direction pop-up.
    bool alias = false;
    // The drop held several files: "Skip" for "Cancel", and "Stop Import".
    bool severalFiles = false;
    // The check box "Use for all similar files in this drop".
    bool offerUseForAll = false;
};

struct ImportAnswer {
    // "Stop Import": nothing more of the drop comes in.
    bool stop = false;
    int choice = kTQImportChoiceFile;
    // 0 both ways, 1 export only, 2 import only.
    int syncDirection = 0;
    bool useForAll = false;
};

// The accessory's controls, found by these names.
inline constexpr char kImportChoicePopUpName[] = "importChoice";
inline constexpr char kImportSyncDirectionPopUpName[] = "importSyncDirection";
inline constexpr char kImportUseForAllCheckBoxName[] = "useForAllSimilarFiles";

// "As File", or "As File Alias" for an alias.
QString keepAsFileTitle(bool alias);
// The conversion pop-up of an outline, a table or Markdown text, in its
// order (its first item is what a conversion without asking takes); empty
// for other kinds.
QList<ImportChoiceItem> conversionChoicesForCandidate(const TQPreprocessCandidate& candidate, bool alias);

// "Tavlo was unable to parse the file "%@"." and, below it, the reader's
// reason when it gives one.
QString parseFailureMessage(const QString& fileName, const QString& reason);
// The same as a warning, for a file that was to be converted without asking.
void tellParseFailure(const QString& fileName, const QString& reason);

// Each runs its question modally and answers what the user chose.
ImportAnswer askBriefTemplateImport(const TQPreprocessCandidate& candidate, const ImportQuestionContext& context);
ImportAnswer askMindMapFileImport(const TQPreprocessCandidate& candidate, const ImportQuestionContext& context);
ImportAnswer askParseFailureImport(const TQPreprocessCandidate& candidate, const ImportQuestionContext& context);
ImportAnswer askConversionImport(const TQPreprocessCandidate& candidate, const QList<ImportChoiceItem>& choices,
                                 const ImportQuestionContext& context);

} // namespace canvas
