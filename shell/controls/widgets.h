#pragma once
// The few widget kinds of the window that need behaviour Qt's own do not have: edit boxes that
// select their text when entered other than by a click, buttons that Enter clicks and arrow
// keys leave, frames the arrow keys pass through, and the filled surface the controls lie on.
// Each owns only its own drawing and key handling; none knows the drill.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

namespace marbelin {

// The position of a control in the window's tab order, kept on the control; the arrow keys
// move through siblings in this order.
inline constexpr const char* kTabOrderProperty = "marbelinTabOrder";

// Moves the focus from a control to the previous or next control of the same parent, in tab
// order, that is shown and enabled, whether a tab stop or not, wrapping around.
void focusSibling(QWidget* from, bool forward);

class Edit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

class Button : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A group box drawn as an etched frame with its caption set into the top edge, since the
// style's own frame all but vanishes on the window's fill colour.
class Frame : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

    // Where the caption is drawn, its background included; empty when there is none.
    QRect captionRect() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Scrolls the window's client surface when the window is smaller than it. Keys that a control
// leaves unused do not scroll it: the window does not scroll from the keyboard.
class ScrollBox : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The window's client surface: filled with the palette's highlight colour, holding every
// control at its fixed place.
class Canvas : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace marbelin
