#pragma once

namespace tavlocore {
class TXProject;
} // namespace tavlocore

namespace inspector {

// "Set Work Schedule": the project's work days and hours in an alert. On
// "Set" the project keeps them as one undo step, and, with the box ticked,
// new projects take them too. "Cancel" changes nothing.
void runWorkScheduleAlert(tavlocore::TXProject& project);

} // namespace inspector
