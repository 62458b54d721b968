/*
 * Builds a section's widget lazily through loadView() and deletes it with the section, unless Qt
 * has destroyed it first and cleared the pointer.
 */
#include "inspector/ProjectSettingsSection.h"

#include "inspector/ProjectPopoverController.h"

namespace inspector {

ProjectSettingsSection::ProjectSettingsSection(ProjectPopoverController& popover)
    : QObject(&popover)
    , m_popover(popover)
{
}

ProjectSettingsSection::~ProjectSettingsSection()
{
    delete m_view.data();
}

QWidget* ProjectSettingsSection::view()
{
    if (!m_view)
        m_view = loadView();
    return m_view;
}

} // namespace inspector
