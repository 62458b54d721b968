#pragma once

// Field numbers of the asset record and the outline file. Numbers are never
// reused: a field that goes away leaves its number behind.
namespace tavlocore::librarycodec {

inline constexpr unsigned long long kSelfDescribeTag = 55799;
inline constexpr const char* kAssetFormatName = "com.quenfar.tavlo.asset";
inline constexpr const char* kOutlineFormatName = "com.quenfar.tavlo.outline";

inline constexpr const char* kHeaderFormat = "format";
inline constexpr const char* kHeaderVersion = "version";
inline constexpr const char* kHeaderReaderVersion = "readerVersion";
inline constexpr const char* kHeaderAsset = "asset";
inline constexpr const char* kHeaderOutline = "outline";

namespace asset {
inline constexpr int kUUID = 1;
inline constexpr int kType = 2;
inline constexpr int kSubType = 3;
inline constexpr int kTitle = 4;
inline constexpr int kNote = 5;
inline constexpr int kTagUUIDs = 6;
inline constexpr int kReferences = 7;
// Milliseconds since 1970, UTC.
inline constexpr int kAddedDate = 8;
inline constexpr int kLastModifiedDate = 9;
// {text key: unsigned integer or bool}
inline constexpr int kAttributes = 10;
inline constexpr int kRestrictions = 11;
inline constexpr int kBookmarkColorIndex = 12;
inline constexpr int kAliasTargetAssetUUID = 13;
inline constexpr int kFileName = 14;
inline constexpr int kFileIsAlias = 15;
inline constexpr int kAliasBookmark = 16;
inline constexpr int kAliasLastKnownPath = 17;
// Written only when false.
inline constexpr int kCanBeShared = 18;
inline constexpr int kDontAutoRemoveIfOrphaned = 19;
inline constexpr int kJournalCustomTitle = 20;
// The web address of a link asset.
inline constexpr int kURL = 21;
// The text recognised in the asset's file.
inline constexpr int kOCRText = 22;
// --- custom icon --- (PNG bytes; numbers 23 to 39 are left to fields
// being added beside it)
inline constexpr int kCustomIcon = 40;
} // namespace asset

} // namespace tavlocore::librarycodec
