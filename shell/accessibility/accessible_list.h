#pragma once
// The accessible interface of the wrong-answers list: a list whose rows are its children, with
// every index checked. Qt's own interface for a list view is a table whose cell look-ups give
// nothing for an index out of range, and its AT-SPI bridge then crashes on them; this one has
// no table interface at all. Owns the interfaces of the rows it has handed out, through a
// keeper object on the view, until the rows change or the view goes.
class QAccessibleInterface;
class QListView;

namespace marbelin {

QAccessibleInterface* makeListAccessible(QListView* view);

} // namespace marbelin
