/*
 * Shows each message kind in a QMessageBox over the active modal widget, or else the active
 * window, titled with the application's display name. Confirm returns the user's answer and the
 * other kinds return true. BringControlToFront makes every stacked page that encloses a widget
 * current before focusing it.
 */
#include "WidgetMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

bool TWidgetMessages::Show(NMessageKind kind, const QString &text)
{
    // A modal dialog is preferred so the box belongs to the window the user is in; with neither,
    // the box has no parent.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
    case NMessageKind::Info:
        QMessageBox::information(parent, title, text);
        return true;
    case NMessageKind::Warning:
        QMessageBox::warning(parent, title, text);
        return true;
    case NMessageKind::Error:
        QMessageBox::critical(parent, title, text);
        return true;
    // Yes and No are relabelled, and Yes is the default so Enter agrees.
    case NMessageKind::Confirm: {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
        box.button(QMessageBox::Yes)->setText("&Ya");
        box.button(QMessageBox::No)->setText("&Tidak");
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    }
    return false;
}

void TWidgetMessages::FocusControl(QObject *control) { BringControlToFront(control); }

void BringControlToFront(QObject *control)
{
    auto *widget = qobject_cast<QWidget *>(control);
    if (!widget)
        return;
    // Walk up: every stacked page (tab page, tool box page) on the way becomes the current one.
    QWidget *child = widget;
    // child trails p by one level, so indexOf matches only the stack's own page on the widget's
    // path.
    for (QWidget *p = widget->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(p)) {
            if (stack->indexOf(child) >= 0)
                stack->setCurrentWidget(child);
        }
    }
    widget->setFocus(Qt::OtherFocusReason);
}
