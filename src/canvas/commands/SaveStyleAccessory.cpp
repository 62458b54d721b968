/*
 * Gives the shared save accessory two callbacks, so that name edits reach the canvas view as text
 * notifications and radio button choices reach its repository action.
 */
#include "canvas/commands/SaveStyleAccessory.h"

#include "canvas/IdeaSpaceView.h"

#include <QLineEdit>
#include <QRadioButton>

namespace canvas {

namespace {

inline const QString kControlTextDidChangeNotification = QStringLiteral("NSControlTextDidChangeNotification");

} // namespace

// Both callbacks hold the view by reference, so it must outlive them.
SaveStyleAccessory::SaveStyleAccessory(IdeaSpaceView& view, const QString& proposedName)
    : controls::SaveRepositoryAccessory(
          proposedName,
          [&view](QLineEdit* field) {
              view.controlTextDidChange(
                  platform::Notification{kControlTextDidChangeNotification, static_cast<QObject*>(field), {}});
          },
          [&view](QRadioButton* radio) { view.takeSaveStyleRepositoryChoiceFrom(radio); })
{
}

} // namespace canvas
