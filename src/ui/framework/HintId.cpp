/*
 * Keeps an id beside a line edit's text as a dynamic property, fills both from a name query, and
 * drops the id once the user types into the edit.
 */
#include "HintId.h"

#include "db/KvDB.h"
#include "util/KvFunctions.h"

#include <QLineEdit>

namespace {
const char *const HintIdProperty = "hintId";
}

void SetHintId(QLineEdit *edit, const QVariant &id, const QString &text)
{
    // An empty id text counts as no id: null and "" both store a null QVariant, so GetHintId
    // reports null for either, and any other id is kept in its string form.
    edit->setProperty(HintIdProperty, id.isNull() || id.toString().isEmpty() ? QVariant() : QVariant(id.toString()));
    edit->setText(text);
}

QVariant GetHintId(const QWidget *edit) { return edit->property(HintIdProperty); }

void LoadHintId(QLineEdit *edit, const QString &id)
{
    LoadHintIdFrom(edit, id, "select nama from " + KvDB()->dbklinova + ".karyawan where idkaryawan = ");
}

void LoadHintIdFrom(QLineEdit *edit, const QString &id, const QString &nameSQL)
{
    if (id.isEmpty()) {
        SetHintId(edit, QVariant(), QString());
        return;
    }
    // The quoted id is appended straight after nameSQL, so the caller's query must end just before
    // the value, as the employee query does with its trailing "= ".
    const QVariant name = KvDB()->GetValue(nameSQL + QuoteSQL(id) + " ");
    if (!name.isValid())
        SetHintId(edit, QVariant(), QString());
    else
        SetHintId(edit, id, name.toString());
}

void DropHintIdOnTyping(QLineEdit *edit, const std::function<void()> &typed)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, typed] {
        edit->setProperty(HintIdProperty, QVariant());
        if (typed)
            typed();
    });
}
