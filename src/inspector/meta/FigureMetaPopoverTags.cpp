// The Tags page: the shared tag editor, whose items are the selected file
// figures, their tags read and written as the figure's own together with
// its file's.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "tavlocore/figures/TXAssetFigure.h"

namespace inspector {

// Serves the editor by index over a private snapshot of the figures. The count call fills the
// snapshot and the per-item calls only look into it, so an index means something only after a
// count, and keeps its meaning until the next one.
class FigureMetaPopoverController::TagsHost : public TagEditorHost {
public:
    explicit TagsHost(FigureMetaPopoverController& popover)
        : m_popover(popover)
    {
    }

    std::shared_ptr<tavlocore::TXProject> tagEditorProject() const override { return m_popover.project(); }

    // Every walk of the editor starts with the count: the figures are read
    // afresh then.
    int tagEditorItemCount() const override
    {
        m_figures = m_popover.tagFigures();
        return int(m_figures.size());
    }

    QSet<QString> tagEditorTagUUIDsOfItem(int index) const override
    {
        const tavlocore::TXAssetFigure* figure = figureAt(index);
        return figure ? figure->figureTagUUIDs() : QSet<QString>();
    }

    void tagEditorSetTagUUIDsOfItem(int index, const QSet<QString>& uuids) override
    {
        if (tavlocore::TXAssetFigure* figure = figureAt(index))
            figure->setFigureTagUUIDs(uuids);
    }

    platform::UndoManager* tagEditorUndoManager() const override { return m_popover.undoManager(); }

    QObject* tagEditorDisplayOptionsTarget() const override { return &m_popover; }

private:
    tavlocore::TXAssetFigure* figureAt(int index) const
    {
        // Before the first count the snapshot is empty, so every index gives null: a read then
        // returns no tags and a write does nothing.
        return index >= 0 && index < int(m_figures.size()) ? m_figures[size_t(index)].get() : nullptr;
    }

    FigureMetaPopoverController& m_popover;
    // Mutable because the const count refills it. The shared pointers keep the figures alive
    // between a count and the item calls, even if the selection changes.
    mutable std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> m_figures;
};

QWidget* FigureMetaPopoverController::makeTagsPage()
{
    if (!m_tagEditor) {
        // The host comes first, as the editor is built on a reference to it.
        m_tagsHost = std::make_unique<TagsHost>(*this);
        m_tagEditor = std::make_unique<TagEditor>(*m_tagsHost);
    }
    return m_tagEditor->makeTagsPage(nullptr);
}

void FigureMetaPopoverController::refreshTags()
{
    if (m_tagEditor)
        m_tagEditor->refreshTags();
}

std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> FigureMetaPopoverController::tagFigures() const
{
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> found;
    // Figures of other types are dropped, so positions here differ from those in figures(): a
    // plain figure followed by asset figures A and B gives A index 0 and B index 1.
    for (const std::shared_ptr<tavlocore::TXBaseFigure>& figure : figures())
        if (auto asset = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure))
            found.push_back(std::move(asset));
    return found;
}

} // namespace inspector
