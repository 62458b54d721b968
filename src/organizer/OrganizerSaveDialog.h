#pragma once

#include "controls/saving/SaveRepositoryAccessory.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavlocore {
class TXAssetLibrary;
class TXAssetTag;
} // namespace tavlocore

namespace organizer {

class OrganizerController;

// The save dialog the organizer's style, template and stencil commands
// share, and what the user chose in it.
struct OrganizerSaveDialogTexts {
    const char* message;
    const char* informativeText;
    // Tool tips of the tag pop-ups; none for no pop-ups.
    const char* masterTagToolTip = nullptr;
    const char* personalTagToolTip = nullptr;
};

struct OrganizerSaveDialogAnswer {
    QString name;
    controls::SaveRepositoryChoice choice = controls::SaveRepositoryChoice::Personal;
    std::shared_ptr<tavlocore::TXAssetTag> masterTag;
    std::shared_ptr<tavlocore::TXAssetTag> personalTag;

    bool savesPersonal() const { return choice != controls::SaveRepositoryChoice::Master; }
    bool savesMaster() const { return choice != controls::SaveRepositoryChoice::Personal; }
};

// Runs the dialog modally; none unless "Save" was chosen. The pop-ups list
// the gallery tags of the two libraries; `prepare` may preselect a choice.
std::optional<OrganizerSaveDialogAnswer> runOrganizerSaveDialog(
    OrganizerController& organizer, const OrganizerSaveDialogTexts& texts, const QString& defaultName,
    const tavlocore::TXAssetLibrary* masterLibrary = nullptr,
    const tavlocore::TXAssetLibrary* personalLibrary = nullptr,
    const std::function<void(controls::SaveRepositoryAccessory&)>& prepare = {});

} // namespace organizer
