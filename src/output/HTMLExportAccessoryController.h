#pragma once

#include "output/ExportAccessoryController.h"

#include <QComboBox>
#include <QStringList>

namespace output {

inline const QString kHTMLExportAccessorySettingsKey = QStringLiteral("HTMLExportAccessorySettings");
inline const QString kHTMLExportModernHTMLSetting = QStringLiteral("Modern HTML");
inline const QString kHTMLExportTemplateFileSetting = QStringLiteral("Template File");
// The folder of export templates inside every repository.
inline const QString kHTMLExportTemplatesFolderName = QStringLiteral("HTML Export Templates");

// The HTML exporter's option panel: the image options (JPEG or PNG only),
// SVG areas instead of image maps, and the template, one of the folders in
// "HTML Export Templates" of every repository. The stored settings are
// restored when the panel is loaded, not before.
class HTMLExportAccessoryController : public ExportAccessoryController {
    Q_OBJECT
public:
    explicit HTMLExportAccessoryController(QObject* parent = nullptr);
    ~HTMLExportAccessoryController() override;

    bool useModernHTML() const { return m_useModernHTML; }
    void setUseModernHTML(bool modern) { m_useModernHTML = modern; }
    // Full path of the chosen template folder; empty when none was found.
    QString templateFile() const { return m_templateFile; }
    void setTemplateFile(const QString& path) { m_templateFile = path; }
    const QStringList& templateFiles() const { return m_templateFiles; }
    // A template's name: its folder's name without extension.
    static QString nameOfTemplate(const QString& path);

    QWidget* loadAccessoryView() override;
    void updateUI() override;
    // Every entry of every repository's templates folder, external
    // repositories included, sorted by name without regard to case.
    void loadTemplates();
    Q_INVOKABLE void takeTemplateFrom(QObject* sender);
    Q_INVOKABLE void takeModernHTMLFrom(QObject* sender);

    QString settingsKey() const override { return kHTMLExportAccessorySettingsKey; }
    void readSettingsFromPropertyListRepresentation(const std::optional<QVariantMap>& settings) override;
    QVariantMap propertyListRepresentationOfSettings() override;

    QComboBox* templatesPopUp() const { return m_templatesPopUp; }
    QCheckBox* modernHTMLCheckbox() const { return m_modernHTMLCheckbox; }

private:
    bool m_useModernHTML = false;
    QString m_templateFile;
    QStringList m_templateFiles;
    QPointer<QComboBox> m_templatesPopUp;
    QPointer<QCheckBox> m_modernHTMLCheckbox;
};

} // namespace output
