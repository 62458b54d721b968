#pragma once

#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace controls {

class CollectionView;
class ImageView;

// What every item of a collection view is: its view, with the primary text
// and image, the represented object and the selected state. Its identifier
// (the object name) files it for reuse.
class CollectionViewItemBase : public QWidget {
    Q_OBJECT
public:
    explicit CollectionViewItemBase(QWidget* parent = nullptr);

    QString identifier() const { return objectName(); }
    void setIdentifier(const QString& identifier) { setObjectName(identifier); }

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);

    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }

    QLabel* textField() const { return m_textField; }
    void setTextField(QLabel* field) { m_textField = field; }
    ImageView* imageView() const;
    void setImageView(ImageView* view);

    // The collection view showing the item; null while it is queued for reuse.
    CollectionView* collectionView() const;

private:
    friend class CollectionView;

    bool m_selected = false;
    QVariant m_representedObject;
    QPointer<QLabel> m_textField;
    QPointer<QWidget> m_imageView;
    QPointer<QWidget> m_collectionView;
};

} // namespace controls
