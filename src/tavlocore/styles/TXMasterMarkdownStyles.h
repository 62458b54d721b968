#pragma once

#include "tavlocore/project/TXProjectDataFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace tavlocore {

// The project's master Markdown style file, kept as it was written in the
// package file "Master Markdown Styles.txt". The user edits a plain working
// copy outside the package; the project takes it back (TXProjectMarkdown.cpp).
// Main thread only.
class TXMasterMarkdownStyles : public TXProjectDataFile {
public:
    // A larger file is no style sheet; it is refused rather than read.
    static constexpr qsizetype kMaximumFileSize = 4 * 1024 * 1024;

    explicit TXMasterMarkdownStyles(std::function<void()> changed) : m_changed(std::move(changed)) {}

    // Empty when the project has none.
    const QByteArray& styles() const { return m_styles; }
    // Answers whether they changed; a change marks the project edited.
    bool setStyles(const QByteArray& styles);

    // TXProjectDataFile.
    QString dataFileName() const override;
    bool isDataFileDirty() const override { return m_dirty; }
    QByteArray encodeDataFile() const override { return m_styles; }
    bool decodeDataFile(const QByteArray& data, TXError* error) override;
    void dataFileWasSaved() override { m_dirty = false; }

private:
    std::function<void()> m_changed;
    QByteArray m_styles;
    bool m_dirty = false;
};

} // namespace tavlocore
