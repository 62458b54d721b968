/*
 * Extends the standard cell with guarded references to extra text fields, images, buttons and a
 * colour well. Setters store a pointer and getters hand it back, with no signal, layout or repaint
 * in between, so whoever sets an outlet also creates and places the view. The numbered outlets
 * share two fixed arrays, and the two static makers produce ready cells for source lists.
 */
#pragma once

#include "controls/ImageView.h"
#include "controls/lists/TableCellView.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include <array>

namespace controls {

// Only declared here, so the colour well accessors are defined in the source file, where the class
// is complete.
class HVColorWell;

// A table cell view for rows that show more than the primary text and
// image: it only holds references to further views of the cell, which the
// cell's maker connects and the controllers filling the rows set. An outlet
// left unconnected (or whose view went away) answers null. The cell has no
// behaviour of its own.
class HVTableCellView : public TableCellView {
    Q_OBJECT
public:
    // Every outlet added here starts out null, so callers must test a getter's result unless they
    // know the cell's maker set it.
    explicit HVTableCellView(QWidget* parent = nullptr);

    // The two rows of the source lists: a bold, read-only group title, and
    // an editable title beside a right-aligned counter.
    static TableCellView* makeSourceListHeaderCell(const QString& identifier);
    // Returns this class and not the base, because the counter is reached through
    // counterTextField(), which the base type of the header cell's result does not offer here.
    static HVTableCellView* makeSourceListCounterCell(const QString& identifier);

    QLineEdit* secondaryTextField() const { return m_secondaryTextField; }
    // Setting an outlet neither reparents the new view nor deletes or hides the previous one; null
    // simply disconnects it. The same goes for the other setters below.
    void setSecondaryTextField(QLineEdit* field) { m_secondaryTextField = field; }
    QLineEdit* tertiaryTextField() const { return m_tertiaryTextField; }
    void setTertiaryTextField(QLineEdit* field) { m_tertiaryTextField = field; }
    ImageView* secondaryImageView() const { return m_secondaryImageView; }
    void setSecondaryImageView(ImageView* view) { m_secondaryImageView = view; }
    QAbstractButton* button() const { return m_button; }
    void setButton(QAbstractButton* button) { m_button = button; }
    QAbstractButton* checkboxButton() const { return m_checkboxButton; }
    void setCheckboxButton(QAbstractButton* button) { m_checkboxButton = button; }
    // Filled by makeSourceListCounterCell with a read-only field that takes no focus; its text is
    // left for the controller to set.
    QLineEdit* counterTextField() const { return m_counterTextField; }
    void setCounterTextField(QLineEdit* field) { m_counterTextField = field; }
    HVColorWell* colorWell() const;
    void setColorWell(HVColorWell* well);

    // The names count from one and the array from zero: imageView1 is slot 0 and imageView9 is
    // slot 8. Keep that offset of one in both getter and setter when editing a pair.
    ImageView* imageView1() const { return m_imageViews[0]; }
    void setImageView1(ImageView* view) { m_imageViews[0] = view; }
    ImageView* imageView2() const { return m_imageViews[1]; }
    void setImageView2(ImageView* view) { m_imageViews[1] = view; }
    ImageView* imageView3() const { return m_imageViews[2]; }
    void setImageView3(ImageView* view) { m_imageViews[2] = view; }
    ImageView* imageView4() const { return m_imageViews[3]; }
    void setImageView4(ImageView* view) { m_imageViews[3] = view; }
    ImageView* imageView5() const { return m_imageViews[4]; }
    void setImageView5(ImageView* view) { m_imageViews[4] = view; }
    ImageView* imageView6() const { return m_imageViews[5]; }
    void setImageView6(ImageView* view) { m_imageViews[5] = view; }
    ImageView* imageView7() const { return m_imageViews[6]; }
    void setImageView7(ImageView* view) { m_imageViews[6] = view; }
    ImageView* imageView8() const { return m_imageViews[7]; }
    void setImageView8(ImageView* view) { m_imageViews[7] = view; }
    ImageView* imageView9() const { return m_imageViews[8]; }
    void setImageView9(ImageView* view) { m_imageViews[8] = view; }
    // Same offset as the images: button1 is slot 0, button9 is slot 8. These slots are separate
    // from button() and checkboxButton(), so setting one does not change the other.
    QAbstractButton* button1() const { return m_buttons[0]; }
    void setButton1(QAbstractButton* view) { m_buttons[0] = view; }
    QAbstractButton* button2() const { return m_buttons[1]; }
    void setButton2(QAbstractButton* view) { m_buttons[1] = view; }
    QAbstractButton* button3() const { return m_buttons[2]; }
    void setButton3(QAbstractButton* view) { m_buttons[2] = view; }
    QAbstractButton* button4() const { return m_buttons[3]; }
    void setButton4(QAbstractButton* view) { m_buttons[3] = view; }
    QAbstractButton* button5() const { return m_buttons[4]; }
    void setButton5(QAbstractButton* view) { m_buttons[4] = view; }
    QAbstractButton* button6() const { return m_buttons[5]; }
    void setButton6(QAbstractButton* view) { m_buttons[5] = view; }
    QAbstractButton* button7() const { return m_buttons[6]; }
    void setButton7(QAbstractButton* view) { m_buttons[6] = view; }
    QAbstractButton* button8() const { return m_buttons[7]; }
    void setButton8(QAbstractButton* view) { m_buttons[7] = view; }
    QAbstractButton* button9() const { return m_buttons[8]; }
    void setButton9(QAbstractButton* view) { m_buttons[8] = view; }

private:
    // QPointer does not own its view; it turns null when the view is destroyed, which keeps the
    // getters from returning dangling pointers.
    QPointer<QLineEdit> m_secondaryTextField;
    QPointer<QLineEdit> m_tertiaryTextField;
    QPointer<ImageView> m_secondaryImageView;
    QPointer<QAbstractButton> m_button;
    QPointer<QAbstractButton> m_checkboxButton;
    QPointer<QLineEdit> m_counterTextField;
    // Held as a plain QWidget because HVColorWell is incomplete in this header; colorWell() casts
    // it back.
    QPointer<QWidget> m_colorWell;
    // The accessors use the constant indexes 0 to 8 without a bounds check, so neither array may
    // shrink below nine entries while they exist.
    std::array<QPointer<ImageView>, 9> m_imageViews;
    std::array<QPointer<QAbstractButton>, 9> m_buttons;
};

} // namespace controls
