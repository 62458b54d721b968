#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace viewers {

// What the application can tell of a file it cannot show: its icon, name,
// kind and size.
class FilePreviewView : public QWidget {
    Q_OBJECT
public:
    explicit FilePreviewView(QWidget* parent = nullptr);

    // `name` where the path does not carry the file's name.
    void setFile(const QString& path, const QString& name = {});
    QString filePath() const { return m_path; }
    QString nameText() const;
    QString kindText() const;
    QString sizeText() const;

private:
    QString m_path;
    QLabel* m_icon = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_kind = nullptr;
    QLabel* m_size = nullptr;
};

} // namespace viewers
