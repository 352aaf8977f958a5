/*
 * Presents a list view to assistive technology as a list with one child per model row.
 * ListAccessible checks an index against the row count, then asks the RowKeeper, a child object of
 * the view, for that row's interface; the keeper creates it on first request and leaves it in Qt's
 * cache. A RowAccessible holds just the view and a row number, and reads text, place and state
 * afresh on each call. When the model is reset or laid out anew, or gains or loses rows, the
 * keeper deletes the interfaces it made, so a row pointer must not be kept across such a change.
 */
#include "accessibility/accessible_list.h"

#include "keys/input_gate.h"

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QHash>
#include <QListView>
#include <QPointer>

namespace marbelin {

namespace {

// One row: its text is the row's text, its place the row's place in the view.
class RowAccessible : public QAccessibleInterface {
  public:
    RowAccessible(QListView* view, int row) : view_(view), row_(row) {}

    // view_ turns null by itself when the view is destroyed, and the row count is read anew, so a
    // row past the end of a shortened model answers with empty values instead of reading a bad
    // index.
    bool isValid() const override {
        return view_ && view_->model() && row_ < view_->model()->rowCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        return view_->model()->index(row_, 0).data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // visualRect is in viewport coordinates, so the viewport does the mapping; the view itself
        // would be off by its frame.
        const QRect r = view_->visualRect(view_->model()->index(row_, 0));
        return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        if (isValid() && view_->selectionModel())
            state.selected = view_->selectionModel()->isRowSelected(row_, QModelIndex());
        // A row scrolled out of the viewport, or one no longer in the model, is reported invisible
        // and offscreen but remains a child of the list.
        if (!isValid() || !view_->viewport()->rect().intersects(
                              view_->visualRect(view_->model()->index(row_, 0))))
            state.invisible = state.offscreen = true;
        return state;
    }
    int row() const { return row_; }

  private:
    QPointer<QListView> view_;
    int row_;
};

// The row interfaces handed out, registered with Qt's cache, dropped when the rows change.
class RowKeeper : public QObject {
  public:
    // child() gets past its range check only when the model has a row, so a model is present when
    // the keeper is first made and its signals can be connected.
    explicit RowKeeper(QListView* view) : QObject(view), view_(view) {
        setObjectName("marbelinRowKeeper");
        if (QAbstractItemModel* model = view->model()) {
            connect(model, &QAbstractItemModel::modelReset, this, &RowKeeper::drop);
            connect(model, &QAbstractItemModel::layoutChanged, this, &RowKeeper::drop);
            connect(model, &QAbstractItemModel::rowsInserted, this, &RowKeeper::drop);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &RowKeeper::drop);
        }
    }
    ~RowKeeper() override { drop(); }
    QAccessibleInterface* row(int index) {
        // The id is kept, not the pointer, and looked up in Qt's cache. Asking twice for a row
        // gives the same interface until drop().
        auto found = ids_.constFind(index);
        if (found != ids_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* iface = new RowAccessible(view_, index);
        // Registering hands ownership to Qt's cache, so the interface is released by id in drop()
        // and not with delete.
        ids_.insert(index, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }
    void drop() {
        // ids_ is emptied before the deletions, so that it holds no id of a deleted interface
        // while they run.
        const auto ids = ids_;
        ids_.clear();
        for (QAccessible::Id id : ids)
            QAccessible::deleteAccessibleInterface(id);
    }

  private:
    QListView* view_;
    QHash<int, QAccessible::Id> ids_;
};

class ListAccessible : public QAccessibleWidget {
  public:
    explicit ListAccessible(QListView* view) : QAccessibleWidget(view, QAccessible::List) {}

    int childCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return keeper()->row(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // These tests must precede the cast below: a list item without a QObject whose parent is
        // this list is taken to be a RowAccessible.
        if (!child || child->role() != QAccessible::ListItem || child->object() ||
            const_cast<QAccessibleInterface*>(child)->parent() != this)
            return -1;
        return static_cast<const RowAccessible*>(child)->row();
    }
    // Takes screen coordinates. A point in the empty space below the last row has no valid index
    // and gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        return index.isValid() ? child(index.row()) : nullptr;
    }
    void doAction(const QString& action) override {
        if (takesInput(widget()))
            QAccessibleWidget::doAction(action);
    }

  private:
    QListView* view() const { return static_cast<QListView*>(widget()); }
    RowKeeper* keeper() const {
        // RowKeeper has no Q_OBJECT macro, so findChild cannot tell it from another QObject: the
        // name alone identifies it, and no other direct child of the view may use that name.
        auto* keeper =
            view()->findChild<RowKeeper*>("marbelinRowKeeper", Qt::FindDirectChildrenOnly);
        return keeper ? keeper : new RowKeeper(view());
    }
};

} // namespace

QAccessibleInterface* makeListAccessible(QListView* view) {
    return new ListAccessible(view);
}

} // namespace marbelin
