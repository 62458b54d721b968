#include "inspector/meta/TagEditor.h"

#include <QMimeData>
#include <QMenu>
#include <QWidget>

namespace inspector {

// Placeholder bodies until the page and loading are written.
TagEditor::TagEditor(TagEditorHost& host, QObject* parent)
    : QObject(parent), m_host(host)
{
}

TagEditor::~TagEditor() = default;

QWidget* TagEditor::makeTagsPage(QWidget* parent) { return new QWidget(parent); }
void TagEditor::refreshTags() {}
void TagEditor::updateTags() {}
void TagEditor::loadTags() {}
void TagEditor::listenForTagNotifications(bool) {}
void TagEditor::refreshTagsOutline() {}
void TagEditor::projectClosing() {}
void TagEditor::setTagsControlsEnabled(bool) {}
std::shared_ptr<tavlocore::TXProject> TagEditor::project() const { return m_host.tagEditorProject(); }
const tavlocore::TXAssetTagSetList& TagEditor::tagSets() const
{
    static const tavlocore::TXAssetTagSetList none;
    return m_tagSets ? *m_tagSets : none;
}
tavlocore::TXAssetTagSetPointer TagEditor::tagSetOfItem(controls::OutlineItem item) const { return m_setsByItem.value(item); }
tavlocore::TXAssetTagPointer TagEditor::tagOfItem(controls::OutlineItem item) const { return m_tagsByItem.value(item); }
QString TagEditor::persistentObjectForItem(controls::OutlineItem) const { return {}; }
controls::OutlineItem TagEditor::itemForPersistentObject(const QString&) const { return nullptr; }
void TagEditor::rebuildItemIndex() {}
TagEditor::ViewState TagEditor::rememberViewState() const { return {}; }
void TagEditor::restoreViewState(const ViewState&) {}

} // namespace inspector
