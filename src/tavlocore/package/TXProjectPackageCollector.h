#pragma once

#include "tavlocore/package/TXProjectPackage.h"

#include <QSet>

namespace tavlocore {

class TXProject;

// An embedded file's bytes while they fit under the limits (counted into
// `totalSize`); none for aliases and files that cannot be read, so the
// import counts the asset as not brought in.
std::optional<QByteArray> readPackedAssetFile(const TXAsset& asset, const TXProjectPackageLimits& limits,
                                              qsizetype* totalSize);

// What packed things link to in their project, added to the contents once
// each: the tags they carry and the jumps they make.
class TXProjectPackageCollector {
public:
    TXProjectPackageCollector(TXProject& project, TXProjectPackageContents& contents);

    void addFigures(const TXFigureList& figures);
    void addRecord(const TXAssetRecord& record);

private:
    void addTag(const QString& uuid);
    void addJump(const QString& uuid);
    void addMeta(int kind, const QString& uuid, const QString& group = {});

    TXProject& m_project;
    TXProjectPackageContents& m_contents;
    QSet<QString> m_tags;
    QSet<QString> m_meta;
};

} // namespace tavlocore
