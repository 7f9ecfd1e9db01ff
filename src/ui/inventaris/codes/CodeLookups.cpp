#include "CodeLookups.h"

#include "CodeForm.h"
#include "CodeScreens.h"

#include "db/Dataset.h"
#include "util/Errors.h"

#include <QLineEdit>
#include <memory>

std::optional<TPickedRow> PickCodeRow(const QString &className, const QString &keyword)
{
    const TCodeDescription *screen = FindCodeDescription(className);
    if (!screen)
        throw EInvError(QStringLiteral("Daftar kode tidak dikenal: ") + className);
    // A look-up instance of its own (the module window may be open at the same time), freed
    // when the routine ends however it ends.
    std::unique_ptr<TfrmInvCode> form(CreateCodeForm(*screen));
    if (!form->ExecPick(keyword, screen->titleAction))
        return std::nullopt;
    TDataset *list = form->qryDaftar;
    TPickedRow row;
    // The first field of a name wins (a joined list may carry a name twice).
    for (int i = list->FieldCount() - 1; i >= 0; --i)
        row.insert(list->Field(i).FieldName(), list->Field(i).AsString());
    return row;
}
