#include "accessibility/announcement.h"

#include <QAccessible>

namespace marbelin {

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    setObjectName("Announcement");
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcement::announce(const QString& text) {
    hide();
    text_ = text;
    // Clients keep names they have read; tell them this one changed before it is shown.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    show();
    lower();
}

} // namespace marbelin
