#pragma once
// GUI tests: after each test every form goes, module windows and forms shown on their own alike,
// so the next test starts with no window left over; a modal dialog the test waited for in vain
// fails it.

#include "framework/BaseForm.h"
#include "framework/FormRoutines.h"
#include "ModalDriver.h"

#include "auth/User.h"
#include "db/KvDB.h"

#include <QApplication>
#include <QPointer>

inline void CloseEveryForm()
{
    TestSupport::FailPendingModals();
    CloseAllChildForms();
    // Forms shown without a main window are top-level windows; deleting one deletes its own
    // top-level children (menus) too.
    QList<QPointer<TfrmBase>> forms;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TfrmBase *>(w))
            forms << form;
    for (const QPointer<TfrmBase> &form : forms)
        delete form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// After a GUI test on a database: every form closed, the data module disconnected with the
// sibling database's name forgotten, and nobody logged in.
inline void EndDatabaseTest()
{
    CloseEveryForm();
    KvDB()->MainConnection()->Close();
    KvDB()->dbklinova.clear();
    CurrentUser().Clear();
}
