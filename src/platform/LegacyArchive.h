#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// Dictionaries of strings in the old platform's classic object archive
// format ("typedstream", little-endian "streamtyped", streamer version 4,
// system version 1000), the form questionnaire answers were kept in.
//
// The reader accepts one shape only: a dictionary (NSDictionary or
// NSMutableDictionary) whose keys are strings and whose values are strings
// or attributed strings. Of an attributed string only the text is kept; its
// attribute dictionaries are walked as data and dropped. No object is ever
// made from a class the data names: class names are only compared with that
// fixed list. Anything else, damaged or truncated data, and data past the
// limits below are refused as a whole.
namespace platform {

struct LegacyArchiveString {
    QString text;
    // Archived as an attributed string (NSAttributedString).
    bool attributed = false;

    bool operator==(const LegacyArchiveString&) const = default;
};

using LegacyArchiveStringDictionary = QMap<QString, LegacyArchiveString>;

// The largest archive read.
inline constexpr qsizetype kMaxLegacyArchiveBytes = qsizetype(16) << 20;
// Objects inside objects, the dictionary itself counting as the first.
inline constexpr int kMaxLegacyArchiveDepth = 64;
// Objects, classes and C strings the data may introduce.
inline constexpr int kMaxLegacyArchiveObjects = 200'000;
// Values read in all, so that arrays of empty structs cannot spin.
inline constexpr qint64 kMaxLegacyArchiveValues = 4'000'000;

std::optional<LegacyArchiveStringDictionary> legacyStringDictionaryFromData(const QByteArray& data,
                                                                          QString* error = nullptr);

// An archive the reader above gives back unchanged: strings as NSString,
// attributed strings as NSAttributedString with one run without attributes.
QByteArray dataFromLegacyStringDictionary(const LegacyArchiveStringDictionary& dictionary);

} // namespace platform
