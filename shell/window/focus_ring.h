#pragma once
// The keyboard focus drawn as a ring around the control that has it, in colours that stand out
// from the window's fill outside the control and from the control's own fill inside it, so that
// it shows on any colour scheme. Controls without the focus are drawn exactly as the style draws
// them: the ring is painted over a control only while it has the focus.
#include <QObject>
#include <QPointer>

class QWidget;

namespace marbelin {

class FocusRing : public QObject {
  public:
    // Width of the ring in pixels: an outer row set against the fill outside the control and an
    // inner row set against the control's own fill.
    static constexpr int kWidth = 2;

    explicit FocusRing(QObject* parent = nullptr) : QObject(parent) {}

    // Draws the ring on control while it has the focus; a scroll area's viewport is covered
    // too. outside is the widget whose fill surrounds the control.
    void watch(QWidget* control, QWidget* outside);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void paintRing(QWidget* surface, QWidget* control);

    QPointer<QWidget> outside_;
    QObject* painting_ = nullptr; // the widget whose paint event is being passed on
};

} // namespace marbelin
