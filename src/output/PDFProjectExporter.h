#pragma once

#include "output/ProjectExporter.h"

#include <memory>

namespace output {

class PDFAccessoryController;

// Exports the chosen idea spaces into one PDF through the project
// document's print path; its own part is the option panel.
class PDFProjectExporter : public ProjectExporter {
    Q_OBJECT
public:
    explicit PDFProjectExporter(project::ProjectDocument* document, QObject* parent = nullptr);
    ~PDFProjectExporter() override;

    bool hasAccessoryView() const override { return true; }
    QWidget* accessoryView() override;
    // Whether the print path wrote the PDF.
    bool completedSuccessfully() const override { return m_completed; }
    Q_INVOKABLE void export_(QObject* sender) override;

    PDFAccessoryController* accessoryController() const { return m_accessoryController.get(); }
    void setAccessoryController(std::unique_ptr<PDFAccessoryController> controller);

protected:
    void configureProgressController() override;

private:
    std::unique_ptr<PDFAccessoryController> m_accessoryController;
    bool m_completed = false;
};

} // namespace output
