#pragma once
// Steps the GUI tests take as the user would: log in, type into a field and leave it, choose in
// a look-up, read a column of a list, and let the search timer of a list run out.

#include "auth/User.h"
#include "db/Dataset.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace TestSupport {

// The current user as after a login of the account: user 1 is "admin" of level 1, every other
// one "user<id>"; with fullaccess every right on every module. Returns the user for further
// rights.
inline TUser &LogInAs(int iduser = 1, int idlevel = 1, bool fullaccess = true)
{
    TUser &user = CurrentUser();
    user.Clear();
    user.iduser = iduser;
    user.idlevel = idlevel;
    user.uname = iduser == 1 ? "admin" : "user" + QString::number(iduser);
    user.nama = iduser == 1 ? QString("Administrator") : "Pengguna " + QString::number(iduser);
    user.fullaccess = fullaccess;
    return user;
}

// Shows the window and makes it the active one, as the user's click does; a window that does not
// become active fails the running test.
inline void ShowActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        QTest::qFail(qPrintable(window->objectName() + " did not become the active window"), __FILE__, __LINE__);
}

// Types into an editor as the user does, replacing its text ("" deletes it).
inline void Type(QLineEdit *edit, const QString &text)
{
    QVERIFY2(edit, "editor missing");
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Types the text key by key as QTest::keyClicks does, also characters beyond ASCII (Arabic-Indic
// digits), which keyClicks cannot send: those go as key events carrying only their text, as an
// input method delivers them.
inline void KeyClicks(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces the text of a date picker as the user does: Ctrl+A selects it all (checked), Delete,
// then the keys of the new text, which the picker shows as typed (checked).
inline void RetypeDate(QDateTimeEdit *picker, const QString &typed)
{
    QLineEdit *text = picker->findChild<QLineEdit *>();
    QVERIFY(text);
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(text->selectedText(), text->text());
    QTest::keyClick(picker, Qt::Key_Delete);
    QTest::keyClicks(picker, typed);
    QCOMPARE(text->text(), typed);
}

// The focus leaves the editor (sent directly: an offscreen window need not be the active one).
inline void LeaveField(QWidget *editor)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(editor, &out);
}

// Chooses the entry whose item data is code, with the signal a choice by the user sends.
inline void Choose(QComboBox *combo, const QVariant &code)
{
    QVERIFY2(combo, "look-up missing");
    const int index = combo->findData(code);
    QVERIFY2(index >= 0, qPrintable(combo->objectName() + " has no " + code.toString()));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The shown texts of one field, row by row in the list's order.
inline QStringList Column(TDataset *list, const QString &field)
{
    QStringList values;
    for (int row = 0; row < list->RecordCount(); ++row)
        values << list->DisplayTextAt(row, list->FieldIndex(field));
    return values;
}

// Runs out the timer now: stops it and delivers its timeout, as when its interval has passed.
inline void RunOut(QTimer *timer)
{
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

} // namespace TestSupport
