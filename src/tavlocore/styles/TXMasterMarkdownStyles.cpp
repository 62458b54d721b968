/*
 * Keeps the project's Markdown styles as raw bytes and tracks whether they differ from what was
 * last loaded or saved.
 */
#include "tavlocore/styles/TXMasterMarkdownStyles.h"

#include "platform/Localization.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

bool TXMasterMarkdownStyles::setStyles(const QByteArray& styles)
{
    if (styles == m_styles)
        return false;
    m_styles = styles;
    m_dirty = true;
    // Called last, so the callback already sees the new bytes and the dirty flag.
    if (m_changed)
        m_changed();
    return true;
}

QString TXMasterMarkdownStyles::dataFileName() const
{
    return QStringLiteral("Master Markdown Styles.txt");
}

bool TXMasterMarkdownStyles::decodeDataFile(const QByteArray& data, TXError* error)
{
    if (data.size() > kMaximumFileSize) {
        if (error)
            *error = TXError::make(kTXProjectErrorDomain, kTXProjectErrorDamaged,
                                   platform::localizedString("The master Markdown style file of the project is "
                                                             "too large and was left out."));
        return false;
    }
    // Assigned directly, because going through setStyles() would mark the project edited just by
    // loading it. A refused file leaves the current bytes untouched.
    m_styles = data;
    m_dirty = false;
    return true;
}

} // namespace tavlocore
