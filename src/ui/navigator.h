#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

class QPushButton;

namespace ui {

class DataGrid;

// The navigator bar under a grid or a record: first, last, insert, delete,
// edit, post, cancel and refresh, as small buttons with Turkish hints. While
// a record is being edited only "post" and "cancel" are enabled.
class Navigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static QList<Button> allButtons() { return {First, Last, Insert, Delete, Edit, Post, Cancel, Refresh}; }

    explicit Navigator(QWidget* parent = nullptr, const QList<Button>& buttons = allButtons());

    QPushButton* button(Button b) const { return buttons_.value(b); }
    void setEditing(bool on);
    bool editing() const { return editing_; }

    // Drives a grid edited in place: moves, the new-row line, Ctrl+Del's
    // question, posting and dropping the row being edited; refresh calls
    // `refresh`.
    void attachTo(DataGrid* grid, std::function<void()> refresh);

Q_SIGNALS:
    void clicked(ui::Navigator::Button button);

private:
    QMap<Button, QPushButton*> buttons_;
    bool editing_ = false;
};

}  // namespace ui
