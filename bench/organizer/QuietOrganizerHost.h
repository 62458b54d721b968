/*
 * Implements the organizer's host interface with fixed answers and empty bodies, so calls made
 * through it cost next to nothing. The one thing a benchmark supplies is the project in bound,
 * which project() hands back. No call changes the host's state, so calls may come in any order and
 * an earlier one never affects a later answer.
 */
#pragma once

#include "organizer/OrganizerHost.h"

#include "tavlocore/project/TXProject.h"

#include <memory>

namespace bench {

// The window as the organizer sees it, answering nothing more than the
// organizer's own work needs, so that a benchmark measures the organizer.
class QuietOrganizerHost : public organizer::OrganizerHost {
public:
    // Set this before the organizer asks for its project, since project() returns null until then.
    // The host shares ownership, so the project lives at least as long as this pointer holds it.
    std::shared_ptr<tavlocore::TXProject> bound;
    std::shared_ptr<tavlocore::TXProject> project() const override { return bound; }
    bool isReadOnly() const override { return false; }
    bool isOrganizerVisible() const override { return true; }
    void showOrganizer(QObject*) override {}
    tavlocore::TXAssetPointer primaryAsset() const override { return nullptr; }
    tavlocore::TXAssetPointer secondaryAsset() const override { return nullptr; }
    // True even though primaryAsset() is null, so an active primary side does not imply an asset.
    bool primarySubContentIsActive() const override { return true; }
    void gotoJumpTargetInPrimaryView(const std::optional<tavlocore::TXBaseJumpTarget>&, bool) override {}
    void openJumpTargetInOtherProject(const tavlocore::TXBaseJumpTarget&, bool) override {}
    void refreshWindowTitle() override {}
    void refreshDueToDefaultIdeaSpace() override {}
    void refreshInspectorImmediately(bool) override {}
    void keyDown(QKeyEvent*) override {}
    void keyUp(QKeyEvent*) override {}
    // The three theme lookups return nullopt, which means no value, unlike an invalid colour, an
    // empty string or 0.
    std::optional<QColor> themeColorForElement(const QString&) const override { return std::nullopt; }
    std::optional<QString> themeStringForElement(const QString&) const override { return std::nullopt; }
    std::optional<int> themeIntegerForElement(const QString&) const override { return std::nullopt; }
    bool isMastersVisible() const override { return false; }
    QObject* windowController() const override { return nullptr; }
    void activateSelectionTool() override {}
    // Sends nothing and returns false whatever the action.
    bool sendActionToWindow(const QString&, QObject*) override { return false; }
    tavlocore::TXAssetPointer findIdeaSpaceTemplateAssetWithUUID(const QString&) const override { return nullptr; }
    std::shared_ptr<tavlocore::TXProject> personalIdeaSpaceTemplatesProject() const override { return nullptr; }
    std::shared_ptr<tavlocore::TXProject> personalStencilsProject() const override { return nullptr; }
    void schedulePersonalRepositoryAutosaving(const std::shared_ptr<tavlocore::TXProject>&) override {}
    void updatePreviewImageOfDrawing(const std::shared_ptr<tavlocore::TXProject>&,
                                     const tavlocore::TXBaseDrawing&) override
    {
    }
    void showStyleGalleryForStyleableItem(const std::shared_ptr<tavlocore::TXStyleable>&) override {}
};

} // namespace bench
